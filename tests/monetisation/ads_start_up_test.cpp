// The start of the app with the local services: the splash's ads manager fetches the remote
// switches once, brings the network up only when the master switch allows it, and requests
// each kind in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "monetisation/local_ads_fixture.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

using AdsStartUp = LocalAdsTest;

TEST_F(AdsStartUp, TheSplashFetchesTheSwitchesThenRequestsEveryKindInTurn) {
  start_app(every_switch(true));
  const auto& settings = services->settings();
  // What happened when, seen frame by frame as the game sees it.
  std::map<std::string, double> first_seen;
  auto see = [&](const std::string& what, bool now) {
    if (now && !first_seen.count(what)) first_seen[what] = game().world().time();
  };
  while (game().world().time() < 5.0) {
    frame();
    see("switches", AdManager::ads_enabled);
    see("ready", ads().initialized());
    see("native banner", static_cast<bool>(AdManager::banner_view(BannerView::native)));
    see("left banner", static_cast<bool>(AdManager::banner_view(BannerView::left)));
    see("smart banner", static_cast<bool>(AdManager::banner_view(BannerView::smart)));
    see("center banner", static_cast<bool>(AdManager::banner_view(BannerView::center)));
    for (auto kind : {FullScreenAdKind::app_open, FullScreenAdKind::interstitial,
                      FullScreenAdKind::rewarded, FullScreenAdKind::rewarded_interstitial})
      see(std::string(ad_kind_name(kind)), static_cast<bool>(AdManager::held_ad(kind)));
  }
  ASSERT_TRUE(first_seen.count("switches"));
  ASSERT_TRUE(first_seen.count("ready"));
  EXPECT_NEAR(first_seen["switches"], settings.remote_config.fetch_seconds, 2 * kFrame);
  const double ready = first_seen["ready"];
  EXPECT_NEAR(ready - first_seen["switches"], settings.ad_network.initialize_seconds, 2 * kFrame);

  // Each step 0.1 s after the one before; a full-screen kind is held once its load answers.
  const double load = settings.ad_network.load_seconds;
  const std::vector<std::pair<std::string, double>> expected = {
      {"app-open ad", 0.1 + load}, {"native banner", 0.2}, {"left banner", 0.3},
      {"smart banner", 0.4},       {"center banner", 0.5}, {"interstitial ad", 0.6 + load},
      {"rewarded ad", 0.7 + load},
  };
  for (const auto& [what, after_ready] : expected) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(first_seen.count(what));
    EXPECT_NEAR(first_seen[what] - ready, after_ready, 2 * kFrame);
  }
  EXPECT_FALSE(first_seen.count("rewarded interstitial ad")) << "not requested at start-up";
  EXPECT_EQ(ads().loads_requested(), 3);

  // Only the smart banner is up: the splash's show found no view, the request shows it.
  for (const auto& banner : ads().banners()) {
    const bool smart = banner.id == AdManager::banner_view(BannerView::smart);
    EXPECT_EQ(banner.visible, smart) << banner.unit_id;
    EXPECT_TRUE(banner.filled);
  }
}

struct NoStart {
  const char* name;
  std::optional<Switches> answer;
  std::string answer_text;  // written over the answer when not empty
  std::string cache_text;   // an answer kept from an earlier start
  std::string log_line;
};

Switches every_switch_but_the_master() {
  Switches s = every_switch(true);
  s["_adsEnabler"] = false;
  return s;
}

TEST_F(AdsStartUp, WithoutTheMasterSwitchFromTheServerTheNetworkNeverStarts) {
  const std::string all_on = R"({"_adsEnabler": true, "Enable_Reward": true})";
  const std::vector<NoStart> cases = {
      {"master switch off", every_switch_but_the_master(), "", "", ""},
      {"no server", std::nullopt, "", "", "no answer from the server"},
      {"a damaged answer", every_switch(true), "{\"_adsEnabler\": true,", "",
       "not valid JSON: line 1, column 22"},
      {"only an answer cached at an earlier start", std::nullopt, "", all_on,
       "using the answer cached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    services.reset();
    services = std::make_unique<LocalGameServices>(c.answer);
    if (!c.answer_text.empty()) std::ofstream(services->answer_file()) << c.answer_text;
    if (!c.cache_text.empty())
      std::ofstream(services->settings().remote_config.cache_file) << c.cache_text;
    game().load("Splash");
    int rewards = 0;
    AdManager::rewarded_ad_reward.add({{1, "reward"}, [&] { ++rewards; }, {}});
    run(5.0);

    EXPECT_FALSE(ads().initialized());
    EXPECT_EQ(ads().loads_requested(), 0);
    EXPECT_TRUE(ads().banners().empty());
    EXPECT_FALSE(AdManager::ads_enabled);
    if (!c.log_line.empty()) {
      EXPECT_TRUE(log.contains(c.log_line));
    }
    // Every show the game makes is a quiet no-op.
    for (auto show :
         {AdManager::show_app_open_ad, AdManager::show_app_open_ad_at_start,
          AdManager::show_left_banner, AdManager::show_smart_banner, AdManager::show_centre_banner,
          AdManager::show_native_banner, AdManager::show_interstitial,
          AdManager::show_rewarded_interstitial, AdManager::show_rewarded_ad})
      show();
    run(1.0);
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(rewards, 0);
  }
  // The switches other than the master still come from the server's answer.
  services.reset();
  services = std::make_unique<LocalGameServices>(every_switch_but_the_master());
  game().load("Splash");
  run(1.0);
  EXPECT_TRUE(AdManager::banner_ads_enabled);
  EXPECT_TRUE(AdManager::is_reward_enabled);
}

TEST_F(AdsStartUp, TheSwitchesAreFetchedOncePerStartAndOneManagerServesTheRun) {
  start_app(every_switch(true));
  run(9.0);  // the splash hands over to the menu
  ASSERT_EQ(game().world().scenes().active().name, "MainMenu");
  ASSERT_TRUE(AdManager::instance) << "kept across the scene load";
  const ObjectRef first = AdManager::instance->object();

  game().load("Splash");
  run(2.0);
  EXPECT_EQ(AdManager::instance->object(), first) << "the second copy removed itself";
  EXPECT_EQ(services->config().fetches(), 1);
  EXPECT_EQ(ads().loads_requested(), 3) << "requested once";
}

}  // namespace
}  // namespace sk::test
