// The ad screen mirrors the local network: a full-screen ad over everything naming its kind and
// counting down, its close button in the corner only once it can be closed, a finger on it
// closing the ad and a finger elsewhere reaching nothing; the banners at their places.
#include "monetisation/ad_screen.h"

#include <gtest/gtest.h>

#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/text.h"
#include "platform/services/local_ad_network.h"

namespace sk {
namespace {

// Plays full-screen ads and banners through a local ad network and checks what the ad screen puts
// into the world. The fixture installs the screen, starts the network and moves both on in fixed
// frames, so waiting for a load or a countdown takes no real time. Tests change the network, run
// at least a frame so that the screen can follow, then look objects up by path. Taps go in through
// the touch router, and the result is read back from the network and the world.
constexpr double kFrame = 1.0 / 60.0;

class AdScreen : public ::testing::Test {
 protected:
  AdScreen() {
    install_ad_screen(world, network);
    network.initialize({});
    run(1.0);
  }
  // The small slack absorbs rounding in the summed frame times: run(kFrame) is one frame and
  // run(1.0) is sixty, where a sum just short of 1.0 would otherwise add another.
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
      // The network goes first, so the world's tick already sees the events of the same frame.
      network.dispatch_events(kFrame);
      world.tick(kFrame);
    }
  }
  // Waits slightly longer than the load time before showing. A failed assertion here leaves only
  // this helper, so a caller that relies on the ad must check that it is up.
  void show(FullScreenAdKind kind) {
    AdId loaded;
    network.load(kind, "unit", [&](const AdLoadResult& r) { loaded = r.ad; });
    run(network.settings().load_seconds + 0.1);
    ASSERT_TRUE(loaded);
    network.show(loaded, {});
    run(kFrame);
  }
  GameObject& at(const char* path) { return *world.find(path); }
  // The path must exist even while its object is hidden, because the result of find is used
  // directly. A hidden parent counts as hidden too.
  bool shown(const char* path) { return world.find(path)->active_in_hierarchy(); }
  std::string text_at(const char* path) { return at(path).get_component<Text>()->text; }
  ScreenRect rect(const char* path) { return touch_router_of(world).rect_of(at(path)); }
  // Finger down and up fall between two ticks; the frame after them lets the screen follow.
  void tap(glm::vec2 pixel) {
    touch_router_of(world).began(0, pixel);
    touch_router_of(world).ended(0, pixel);
    run(kFrame);
  }
  // The screen is 720 dp high whatever its pixels: at 1080 pixels a dp is 1.5 pixels.
  float dp() { return Screen::of(world).size.y / 720.0f; }

  LocalAdNetwork network{{.closable_after_seconds = 2.0}};  // outlives the world
  World world;
};

TEST_F(AdScreen, EachKindNamesItselfAndSaysWhetherClosingItPays) {
  struct Case {
    FullScreenAdKind kind;
    const char* title;
    bool pays;
  };
  const Case cases[] = {{FullScreenAdKind::app_open, "Ad", false},
                        {FullScreenAdKind::interstitial, "Ad", false},
                        {FullScreenAdKind::rewarded, "Rewarded video", true},
                        {FullScreenAdKind::rewarded_interstitial, "Rewarded ad", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_FALSE(shown(AdScreenPaths::kAd)) << "no ad, nothing over the game";
    show(c.kind);
    ASSERT_TRUE(shown(AdScreenPaths::kAd));
    EXPECT_EQ(text_at(AdScreenPaths::kTitle), c.title);
    EXPECT_EQ(text_at(AdScreenPaths::kNote).find("reward") != std::string::npos, c.pays);
    // Lasts as long as closable_after_seconds, so the close button is there to be tapped.
    run(2.0);
    tap(rect(AdScreenPaths::kClose).centre());
    run(kFrame);
  }
}

TEST_F(AdScreen, TheCloseButtonComesInTheCornerOnceTheAdCanBeClosedAndClosesIt) {
  show(FullScreenAdKind::interstitial);
  EXPECT_EQ(text_at(AdScreenPaths::kCountdown), "You can close it in 2 s");
  EXPECT_FALSE(shown(AdScreenPaths::kClose));
  EXPECT_TRUE(input_of(world).game_held_off()) << "no key reaches the game under the ad";
  // Where the close button will be, and anywhere else, a finger reaches nothing yet.
  const glm::vec2 screen = Screen::of(world).size;
  tap(screen - glm::vec2(40.0f * dp()));
  tap(screen * 0.5f);
  EXPECT_TRUE(network.showing());
  run(1.0);
  // One frame in show, one in each of the two taps and sixty here make 63 frames, or 1.05 s. The
  // 0.95 s left must read as 1, so the fraction is not simply cut off.
  EXPECT_EQ(text_at(AdScreenPaths::kCountdown), "You can close it in 1 s");

  run(1.0);
  ASSERT_TRUE(shown(AdScreenPaths::kClose));
  const ScreenRect close = rect(AdScreenPaths::kClose);
  EXPECT_GE(close.size().x, 48.0f * dp());
  EXPECT_GE(close.size().y, 48.0f * dp());
  EXPECT_NEAR(close.max.x, screen.x - kAdCloseMarginDp * dp(), 1.0f);
  EXPECT_NEAR(close.max.y, screen.y - kAdCloseMarginDp * dp(), 1.0f);
  // The touch must land on the button object itself, not on anything lying over it.
  EXPECT_EQ(touch_router_of(world).control_at(close.centre()), &at(AdScreenPaths::kClose));
  tap(close.centre());
  EXPECT_FALSE(network.showing()) << "its close button closed the ad";
  EXPECT_FALSE(shown(AdScreenPaths::kAd));
  EXPECT_FALSE(input_of(world).game_held_off());
}

TEST_F(AdScreen, BannersArePicturesAtTheirPlacesAndSizes) {
  struct Case {
    const char* name;
    BannerLayout layout;
    glm::vec2 min_dp;   // from the bottom left; -1 for "centred" on x
    glm::vec2 size_dp;  // 0 for the screen's width
  };
  // Heights count up from the bottom edge, so a 50 dp banner at the top starts at 720 - 50 = 670.
  const Case cases[] = {
      {"standard at the top",
       {{BannerSizeKind::standard}, BannerPosition::top},
       {-1, 670},
       {320, 50}},
      {"adaptive at the top left",
       {{BannerSizeKind::adaptive_full_width}, BannerPosition::top_left},
       {0, 670},
       {0, 50}},
      {"custom at the bottom left",
       {{BannerSizeKind::custom, 300, 250}, BannerPosition::bottom_left},
       {0, 0},
       {300, 250}},
  };
  const glm::vec2 screen = Screen::of(world).size;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AdId banner = network.create_banner(c.layout, "banner");
    network.load_banner(banner);
    run(network.settings().load_seconds + 0.1);
    EXPECT_FALSE(shown("AdScreen/Banner1")) << "loaded but hidden";
    network.show_banner(banner);
    run(kFrame);
    ASSERT_TRUE(shown("AdScreen/Banner1"));
    const ScreenRect drawn = rect("AdScreen/Banner1");
    const glm::vec2 size = {c.size_dp.x > 0 ? c.size_dp.x * dp() : screen.x, c.size_dp.y * dp()};
    EXPECT_NEAR(drawn.size().x, size.x, 1.0f);
    EXPECT_NEAR(drawn.size().y, size.y, 1.0f);
    // Centred means half of the width left over: on a 1280 x 720 screen the standard banner starts
    // at (1280 - 320) / 2 = 480.
    const float x = c.min_dp.x < 0 ? (screen.x - size.x) * 0.5f : c.min_dp.x * dp();
    EXPECT_NEAR(drawn.min.x, x, 1.0f);
    EXPECT_NEAR(drawn.min.y, c.min_dp.y * dp(), 1.0f);
    network.destroy(banner);
    run(kFrame);
    // The object stays in the world, only inactive, and the next row's banner appears under the
    // same Banner1 path.
    EXPECT_FALSE(shown("AdScreen/Banner1")) << "gone with its view";
  }
}

}  // namespace
}  // namespace sk
