// The main menu's loading screen: the native banner while it is up, then, once, the
// interstitial.
#include <gtest/gtest.h>

#include "scene_flow_player.h"

namespace sk {
namespace {

// Enters the grocery from the menu and follows the ad calls the fake network records while the
// loading screen is up. The native banner is requested before the menu opens, and its id is kept
// to ask whether it is visible.
class MenuAds : public test::SceneFlowPlayer {
 protected:
  void SetUp() override {
    SceneFlowPlayer::SetUp();
    // With the intro marked as seen, Grocery goes straight to the loading screen; otherwise the
    // cut-scene would come first and shift every time below.
    store.set_int(grocery_keys().intro_seen, 1);
    AdManager::is_interstitial_enabled = true;
    AdManager::request_native_banner();
    native = AdManager::banner_view(BannerView::native);
    ASSERT_TRUE(native);
    open("MainMenu");
  }
  void enter_grocery() {
    ASSERT_TRUE(tap("Canvas/MainMenuPanel/Play"));
    ASSERT_TRUE(tap("Canvas/ModeSelectionPanel/Grocery"));
  }
  AdId native;
};

TEST_F(MenuAds, TheNativeBannerShowsWithTheLoadingScreenAndGoesInTheFirstStepAfterFourSeconds) {
  for (const bool interstitial_ready : {true, false}) {
    SCOPED_TRACE(interstitial_ready ? "an interstitial is ready" : "no interstitial");
    open("MainMenu");
    AdId interstitial;
    if (interstitial_ready) interstitial = load(FullScreenAdKind::interstitial);
    // Cleared after the ad is loaded, so the counts below cover this visit alone.
    network->calls.clear();

    enter_grocery();
    EXPECT_TRUE(network->visible(native));
    // This runs 239 frames, one short of four seconds; the three further frames below make 242,
    // just past it.
    run(4.0 - kFrame);
    EXPECT_TRUE(network->visible(native)) << "still up before four seconds";
    EXPECT_EQ(network->count("show "), 0);
    run(3 * kFrame);
    EXPECT_FALSE(network->visible(native));
    const std::string hide = fmt::format("hide_banner {}", native.value);
    ASSERT_TRUE(network->called(hide));
    if (interstitial_ready) {
      ASSERT_EQ(network->count("show "), 1);
      const auto& calls = network->calls;
      // The hide is already known to be among the calls, so finding the show last proves their
      // order.
      EXPECT_EQ(calls.back(), fmt::format("show {}", interstitial.value)) << "after the hide";
    } else {
      EXPECT_EQ(network->count("show "), 0);
    }
    run_until_scene("GamePlay");
    // The calls were not cleared in between, so a second show later in the loading screen would
    // raise the count to 2.
    EXPECT_EQ(network->count("show "), interstitial_ready ? 1 : 0) << "one attempt per visit";
  }
}

}  // namespace
}  // namespace sk
