// The app's start: the splash's loading screen, its one app-open attempt, then the main menu.
#include <gtest/gtest.h>

#include "platform/runtime/ui/slider.h"
#include "platform/services/log.h"
#include "scene_flow_player.h"

namespace sk {
namespace {

// Runs the splash frame by frame and times what happens against the world clock: the app-open
// attempt after six seconds and the change to the main menu after eight. Ads are loaded and
// switches set around the opening of the scene, because the outcome depends on what is held at the
// moment of the attempt. Attempts are counted both in the network's calls and in the log, which
// also records one made without an ad.
class Splash : public test::SceneFlowPlayer {};

TEST_F(Splash, ShowsItsLoadingScreenEightSecondsTriesTheAppOpenAdOnceAfterSixThenTheMenu) {
  ASSERT_TRUE(load(FullScreenAdKind::app_open));
  AdManager::is_app_open_at_start_enabled = true;

  open("Splash");
  const Ref<Slider> slider(world().find("Canvas/LoadingScreen/Slider")->get_component<Slider>());
  float slider_at_load = 0.0f;
  // Minus one stands for not seen yet, so an attempt that never happens fails the lower bound
  // below.
  double app_open_at = -1.0;
  double screen_up_until = -1.0;
  // The limit of 20 seconds ends the loop if the menu never loads, and the scene check then fails.
  while (scene() == "Splash" && world().time() < 20.0) {
    ASSERT_TRUE(loading_screen_up()) << "the screen went down at " << world().time() << " s";
    // Time and slider are noted before the frame, as that frame may replace the scene and the
    // slider with it.
    screen_up_until = world().time();
    slider_at_load = slider->value();
    frame();
    if (app_open_at < 0 && network->count("show ") > 0) app_open_at = world().time();
  }

  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_GE(screen_up_until, 8.0 - kTimeSlack) << "the splash stays at least its eight seconds";
  EXPECT_GE(app_open_at, 6.0 - kTimeSlack);
  EXPECT_LT(app_open_at, 6.0 + 2 * kFrame) << "in the first step after six seconds";
  EXPECT_EQ(network->count("show "), 1) << "one attempt per start";
  EXPECT_GT(slider_at_load, 0.99f) << "the slider is about full when the menu loads";
  EXPECT_TRUE(shown("Canvas/MainMenuPanel"));
}

TEST_F(Splash, AnAppOpenAdThatArrivesAfterTheAttemptIsNotShown) {
  AdManager::is_app_open_at_start_enabled = true;
  LogCapture log;
  open("Splash");
  // Seven seconds lies between the attempt at six and the menu at eight, so the ad loaded next
  // arrives too late but still during the splash.
  run(7.0);
  EXPECT_EQ(log.count("App Open Show....."), 1) << "the attempt is made with no ad held";
  ASSERT_TRUE(load(FullScreenAdKind::app_open));
  run_until_scene("MainMenu");
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(network->count("show "), 0);
  EXPECT_EQ(log.count("App Open Show....."), 1);
}

TEST_F(Splash, BringsInTheSmartBannerAndTakesTheCentreBannerAwayAsItStarts) {
  AdManager::banner_ads_enabled = true;
  AdManager::request_right_smart_banner();
  AdManager::request_centre_banner();
  AdManager::show_centre_banner();
  // The smart banner is hidden and the centre one shown beforehand, so the splash has to change
  // both.
  AdManager::hide_smart_banner();
  const AdId smart = AdManager::banner_view(BannerView::smart);
  const AdId center = AdManager::banner_view(BannerView::center);
  // Drops the calls of the preparation, since the comparison below demands exactly two calls in
  // this order.
  network->calls.clear();

  open("Splash");
  EXPECT_EQ(network->calls,
            (std::vector<std::string>{fmt::format("show_banner {}", smart.value),
                                      fmt::format("hide_banner {}", center.value)}));
  EXPECT_TRUE(network->visible(smart));
  EXPECT_FALSE(network->visible(center));
}

}  // namespace
}  // namespace sk
