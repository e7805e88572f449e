#pragma once
// The game's four banner views and where each one sits.
#include <string_view>

#include "platform/services/ad_network.h"

namespace sk {

enum class BannerView { left, smart, center, native };
inline constexpr int kBannerViewCount = 4;

/// Size and position of each view: left and center are standard banners at the top-left and
/// the top, smart spans the screen width at the top, native is 230 x 230 at the bottom-left.
BannerLayout banner_layout(BannerView view);

/// "left banner", "smart banner", ... for log lines.
std::string_view banner_view_name(BannerView view);

}  // namespace sk
