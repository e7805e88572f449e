#pragma once
// A full-screen ad drawn over the game while the ad network keeps one on the screen, with its
// close button once the network allows it. The window asks its ad source each frame; with no
// source (or nothing shown) the game is in view.
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/drawn_layout.h"

namespace sk::desktop {

/// What the window shows of the ad that is up.
struct ShownAdView {
  std::string kind;  // "interstitial", "rewarded", "app open", ...
  std::string unit_id;
  double seconds_up = 0.0;
  bool can_close = false;
  bool rewarded = false;
};

/// A banner on the screen: where it sits and how big it is, in density-independent pixels
/// (a width of 0 spans the screen).
struct BannerView {
  enum class Place { top, top_left, bottom_left } place = Place::top;
  int width_dp = 320;
  int height_dp = 50;
  std::string unit_id;
};

/// Where the shown ads come from: the game's ad network, adapted. `close` is the player's
/// close button on the full-screen ad.
class ShownAdSource {
 public:
  virtual ~ShownAdSource() = default;
  virtual std::optional<ShownAdView> shown() const = 0;
  virtual std::vector<BannerView> banners() const { return {}; }
  virtual void close() = 0;
};

/// Draws `ad` over the whole screen, taking the pointer from the game behind it; true when the
/// player pressed its close button this frame.
/// What it shows goes into `drawn`, over all that was there.
bool draw_shown_ad(const ShownAdView& ad, float dp, DrawnLayout& drawn);
/// Draws a banner over the scene at its place.
void draw_banner(const BannerView& banner, float dp, DrawnLayout& drawn);

}  // namespace sk::desktop
