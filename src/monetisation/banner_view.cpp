/*
 * Two switches turn a banner view into fixed answers: the size and place of the banner, and its
 * name for log lines.
 */
#include "monetisation/banner_view.h"

namespace sk {

BannerLayout banner_layout(BannerView view) {
  switch (view) {
    case BannerView::left:
      return {{BannerSizeKind::standard}, BannerPosition::top_left};
    case BannerView::smart:
      return {{BannerSizeKind::adaptive_full_width}, BannerPosition::top};
    case BannerView::center:
      return {{BannerSizeKind::standard}, BannerPosition::top};
    case BannerView::native:
      return {{BannerSizeKind::custom, 230, 230}, BannerPosition::bottom_left};
  }
  // Only a value outside the four enumerators gets here; without a default label, a compiler can
  // warn when a new view lacks its case.
  return {};
}

std::string_view banner_view_name(BannerView view) {
  switch (view) {
    case BannerView::left:
      return "left banner";
    case BannerView::smart:
      return "smart banner";
    case BannerView::center:
      return "center banner";
    case BannerView::native:
      return "native banner";
  }
  return "banner";
}

}  // namespace sk
