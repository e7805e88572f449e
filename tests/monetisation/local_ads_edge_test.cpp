// What the local network's settings make happen to a full-screen ad the game asks for: shown
// and closed by the player, not filled, failed to show, watched without its reward, or
// switched off; and the app-open ad's expiry.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "monetisation/local_ads_fixture.h"

namespace sk::test {
namespace {

using namespace std::chrono_literals;
using LocalAdsEdges = LocalAdsTest;

// One combination of network settings and server answer with its expected outcome. Settings a row
// does not name keep their defaults.
struct AdPath {
  const char* name;
  LocalAdNetworkSettings ads;
  Switches answer;
  bool shown;     // the ad comes on the screen
  bool reloaded;  // afterwards the kind is requested again
};

// Starts from all switches on, so a test names just what it turns off; a null also_off leaves the
// second one out.
Switches every_switch_but(const char* off, const char* also_off = nullptr) {
  Switches s = every_switch(true);
  s[off] = false;
  if (also_off != nullptr) s[also_off] = false;
  return s;
}

TEST_F(LocalAdsEdges, EachSettingMakesItsPathForInterstitialsAndRewardedVideos) {
  // The splash's app-open ad stays off: it would be one more ad on the screen.
  const Switches on = every_switch_but("Enable_AppOpneOnGameStart");
  // The two flags are independent. With no fill there is nothing to show and nothing to replace,
  // while an ad that fails to show never reaches the screen but is still followed by a new
  // request.
  const std::vector<AdPath> cases = {
      {"filled, shown and closed", {}, on, true, true},
      {"no fill", {.fill_rate = 0.0f}, on, false, false},
      {"a show failure", {.show_failure_rate = 1.0f}, on, false, true},
      {"a reward not earned", {.reward_rate = 0.0f}, on, true, true},
      {"the master switch off",
       {},
       every_switch_but("Enable_AppOpneOnGameStart", "_adsEnabler"),
       false,
       false},
  };
  struct Kind {
    FullScreenAdKind kind;
    void (*show)();
  };
  for (const Kind kind : {Kind{FullScreenAdKind::interstitial, AdManager::show_interstitial},
                          Kind{FullScreenAdKind::rewarded, AdManager::show_rewarded_ad}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(ad_kind_name(kind.kind)) + ": " + c.name);
      start_app_and_wait(c.answer, c.ads);
      const bool master = c.answer.at("_adsEnabler");
      const int loads_before = ads().loads_requested();
      // The start-up loads are the app-open, interstitial and rewarded ads. They count as
      // requested even when the fill rate is zero or the app-open switch is off; without the
      // master switch none is made.
      EXPECT_EQ(loads_before, master ? 3 : 0);
      const AdId held = AdManager::held_ad(kind.kind);
      EXPECT_EQ(static_cast<bool>(held), master && c.ads.fill_rate > 0.0f);
      int rewards = 0;
      // Keeps a single handler under this key. One left from an earlier row would refer to that
      // row's counter, which is out of scope by now.
      AdManager::rewarded_ad_reward.remove({1, "reward"});
      AdManager::rewarded_ad_reward.add({{1, "reward"}, [&] { ++rewards; }, {}});

      kind.show();
      frame();
      EXPECT_EQ(static_cast<bool>(ads().showing()), c.shown);
      if (c.shown) {
        EXPECT_EQ(ads().showing()->gives_reward, kind.kind == FullScreenAdKind::rewarded);
        close_ad_as_a_player();
      }
      run(60.0);  // long enough for any retry to show
      // An interstitial never pays, and a rewarded video pays only if it was shown and the reward
      // rate is above zero. With a rate of 0 the ad is shown, closed and reloaded, yet the count
      // stays 0.
      const bool paid =
          kind.kind == FullScreenAdKind::rewarded && c.shown && c.ads.reward_rate > 0.0f;
      EXPECT_EQ(rewards, paid ? 1 : 0);
      // An exact count, so a reload that repeated itself during the long run would fail as well.
      EXPECT_EQ(ads().loads_requested(), loads_before + (c.reloaded ? 1 : 0));
      if (c.reloaded) {
        const AdId fresh = AdManager::held_ad(kind.kind);
        EXPECT_TRUE(fresh);
        EXPECT_NE(fresh, held);
      } else {
        // In the rows without a reload the slot was empty from the start, so this checks that it
        // is still empty.
        EXPECT_EQ(AdManager::held_ad(kind.kind), held);
      }
    }
  }
}

// At 4.9 s the ad refuses to close because five seconds have not passed. At 5.9 s it may be
// closed, but the reward waits for the close itself and is checked one frame later.
TEST_F(LocalAdsEdges, TheRewardedAdOnTheScreenPaysOnlyAfterItsCloseButtonIsTapped) {
  start_app_and_wait(every_switch(true), {.closable_after_seconds = 5.0});
  int rewards = 0;
  AdManager::rewarded_ad_reward.add({{1, "reward"}, [&] { ++rewards; }, {}});
  AdManager::show_rewarded_ad();
  run(4.9);
  EXPECT_FALSE(ads().can_close());
  EXPECT_FALSE(ads().close());
  run(1.0);
  EXPECT_EQ(rewards, 0) << "watching is not enough";
  ASSERT_TRUE(ads().close());
  frame();
  EXPECT_EQ(rewards, 1);
}

struct AppOpenAge {
  const char* name;
  AdClock::duration age;
  bool shown_by_show_app_open_ad;
};

TEST_F(LocalAdsEdges, AnExpiredAppOpenAdIsRefusedByTheExpiryTestAndShownWithoutIt) {
  const std::vector<AppOpenAge> cases = {
      {"fresh", 0s, true},
      {"a second before four hours", 4h - 1s, true},
      {"four hours old", 4h, false},
      {"a day old", 24h, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_app(every_switch(true));
    AdClock::time_point now = AdClock::time_point{} + 24h * 365 * 50;
    // Set before the frames in which the ad arrives, so that its expiry is reckoned from this
    // clock. The source refers to the local variable and is put back at the end of the round,
    // before that variable goes away.
    AdClock::set_source([&now] { return now; });
    // Long enough for the load to answer, but short of the splash's own attempt at six seconds, so
    // the show below is the test's.
    run(3.0);
    const AdId ad = AdManager::held_ad(FullScreenAdKind::app_open);
    ASSERT_TRUE(ad);
    now += c.age;
    AdManager::show_app_open_ad();
    frame();
    EXPECT_EQ(static_cast<bool>(ads().showing()), c.shown_by_show_app_open_ad);
    // A refusal must leave the ad usable: the variant without the expiry test then shows the same
    // one, which the id check below confirms.
    if (!ads().showing()) {
      AdManager::show_app_open_ad_at_start();
      frame();
      ASSERT_TRUE(ads().showing()) << "show_app_open_ad_at_start has no expiry test";
    }
    EXPECT_EQ(ads().showing()->ad, ad);
    close_ad_as_a_player();
    run(2.0);
    EXPECT_NE(AdManager::held_ad(FullScreenAdKind::app_open), ad) << "a closed one is reloaded";
    EXPECT_TRUE(AdManager::held_ad(FullScreenAdKind::app_open));
    AdClock::set_source({});
  }
}

TEST_F(LocalAdsEdges, WithTheAppOpenSwitchOffTheSplashShowsNoAppOpenAd) {
  start_app(every_switch_but("Enable_AppOpneOnGameStart"));
  // Looks at every frame until the splash hands over, since an ad that came and went would be
  // missed by one check at the end. The time limit keeps a stuck splash from looping forever.
  while (game().world().scenes().active().name == "Splash" && game().world().time() < 20.0) {
    frame();
    ASSERT_FALSE(ads().showing());
  }
  EXPECT_TRUE(AdManager::held_ad(FullScreenAdKind::app_open)) << "loaded all the same";
}

TEST_F(LocalAdsEdges, TheSplashShowsTheAppOpenAdThatLoadedInTime) {
  start_app(every_switch(true));
  while (!ads().showing() && game().world().time() < 20.0) frame();
  // Stops here if the loop ran out of time, because the lines below read through the pointer.
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(ads().showing()->kind, FullScreenAdKind::app_open);
  EXPECT_NEAR(game().world().time(), 6.0, 0.1) << "the splash's attempt after six seconds";
  close_ad_as_a_player();
  while (game().world().scenes().active().name == "Splash" && game().world().time() < 30.0) frame();
  // With the ad closed the splash must still move on to the menu; the loop above gives up at 30 s,
  // so a splash that stays put fails here.
  EXPECT_EQ(game().world().scenes().active().name, "MainMenu");
}

}  // namespace
}  // namespace sk::test
