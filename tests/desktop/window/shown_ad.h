#pragma once
// An ad network's full-screen ad as the window sees it: up, closable, with a banner beside it,
// until its close button is clicked.
#include <optional>
#include <vector>

#include "app/desktop/ad_overlay.h"

namespace sk::test {

class ShownAd final : public desktop::ShownAdSource {
 public:
  explicit ShownAd(int& closes) : closes_(closes) {}
  std::optional<desktop::ShownAdView> shown() const override {
    if (closed_) return std::nullopt;
    desktop::ShownAdView ad;
    ad.kind = "interstitial";
    ad.unit_id = "test-unit";
    ad.seconds_up = 6.0;
    ad.can_close = true;
    return ad;
  }
  std::vector<desktop::BannerView> banners() const override { return {desktop::BannerView{}}; }
  void close() override {
    ++closes_;
    closed_ = true;
  }

 private:
  int& closes_;
  bool closed_ = false;
};

}  // namespace sk::test
