#pragma once
// The ads on the screen as part of the game's UI: a full-screen ad over everything while the
// ad network keeps one up (its kind, the seconds before it can be closed, then its close
// button in the top right corner), and the banners at their places. They mirror the local
// network at every frame, before the input reaches the game and again before the frame is
// drawn, so the window paints them as it paints every panel, a finger meets them through the
// touch router and a player sees them as it sees any panel. While the full-screen ad is up it
// covers the whole screen, and the game behind it hears no key, stick or pointer either.
#include <string>

#include "platform/runtime/world.h"
#include "platform/services/ad_network.h"

namespace sk {

class LocalAdNetwork;

/// The objects of the ad screen, by their paths from the persistent scene's root.
struct AdScreenPaths {
  static constexpr const char* kRoot = "AdScreen";
  static constexpr const char* kAd = "AdScreen/Ad";
  static constexpr const char* kTitle = "AdScreen/Ad/Title";
  static constexpr const char* kNote = "AdScreen/Ad/Note";
  static constexpr const char* kCountdown = "AdScreen/Ad/Countdown";
  static constexpr const char* kClose = "AdScreen/Ad/Close";
};

/// Its drawing order among the screens over everything: over the loading screens.
inline constexpr int kAdScreenOrder = 100;

/// The close button's side and its margin from the screen's edges, in density-independent
/// pixels: a finger's width at least (48 dp), as phones show it.
inline constexpr float kAdCloseSideDp = 56.0f;
inline constexpr float kAdCloseMarginDp = 16.0f;

/// "Rewarded video", "Ad", ...: what the full-screen ad of `kind` says it is.
std::string ad_screen_title(FullScreenAdKind kind);

/// Builds the ad screen in `world`'s persistent scene, mirroring `network` (which must outlive
/// the world) from the next frame on. Its close button closes the ad through the network.
void install_ad_screen(World& world, LocalAdNetwork& network);

}  // namespace sk
