/*
 * Drives AdManager's static functions against a fake network that records each call as text, and
 * judges the result by which calls got through. A typical test loads ads, sets a switch, the host
 * or the clock, calls a show function and then looks at the recorded calls or the handlers that
 * ran. Tables of function pointers let one test body cover many operations. The manager's state is
 * static and shared by all tests, so the fixture resets it before and after each one; inside a
 * loop the tests must clear calls or load again themselves.
 */
#include "monetisation/ad_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "monetisation/ads_fixture.h"

namespace sk {
namespace {

using test::AdsTest;
using namespace std::chrono_literals;

// A plain function pointer is enough because the AdManager operations are static and take no
// arguments.
struct Operation {
  const char* name;
  void (*call)();
};

// Every show, hide and destroy operation the rest of the game calls.
const std::vector<Operation> kShowHideDestroy = {
    {"show_app_open_ad", AdManager::show_app_open_ad},
    {"show_app_open_ad_at_start", AdManager::show_app_open_ad_at_start},
    {"show_left_banner", AdManager::show_left_banner},
    {"show_smart_banner", AdManager::show_smart_banner},
    {"show_centre_banner", AdManager::show_centre_banner},
    {"show_native_banner", AdManager::show_native_banner},
    {"hide_left_banner", AdManager::hide_left_banner},
    {"hide_smart_banner", AdManager::hide_smart_banner},
    {"hide_centre_banner", AdManager::hide_centre_banner},
    {"hide_native_banner", AdManager::hide_native_banner},
    {"destroy_left_banner", AdManager::destroy_left_banner},
    {"destroy_right_banner", AdManager::destroy_right_banner},
    {"destroy_centre_banner", AdManager::destroy_centre_banner},
    {"destroy_native_ad", AdManager::destroy_native_ad},
    {"show_interstitial", AdManager::show_interstitial},
    {"show_rewarded_interstitial", AdManager::show_rewarded_interstitial},
    {"show_rewarded_ad", AdManager::show_rewarded_ad},
};

// The fixture has just reset everything, so the switches are off and no slot holds an ad.
TEST_F(AdsTest, WithoutARemoteAnswerEveryOperationIsAQuietNoOp) {
  int rewards = 0;
  AdManager::rewarded_ad_reward.add({{1, "add_cash"}, [&] { ++rewards; }, {}});
  for (const auto& op : kShowHideDestroy) {
    op.call();
    // The calls are not cleared between operations, so one that reaches the network makes the
    // later ones fail too: the first name reported is the culprit.
    EXPECT_TRUE(network->calls.empty()) << op.name;
  }
  EXPECT_FALSE(AdManager::is_app_open_ad_available());
  EXPECT_EQ(rewards, 0);
  for (bool* on : {&AdManager::ads_enabled, &AdManager::banner_ads_enabled,
                   &AdManager::is_app_open_at_start_enabled, &AdManager::is_reward_enabled,
                   &AdManager::is_interstitial_enabled, &AdManager::extra_ads_enabled,
                   &AdManager::promo_enabled})
    EXPECT_FALSE(*on);
}

// `on` points at the live static switch, so a case can flip it in place. The trailing space in the
// prefix matters: "show " does not match a call that begins with "show_banner ".
struct SwitchedShow {
  const char* name;
  void (*call)();
  bool* on;
  const char* expected_call_prefix;
};

TEST_F(AdsTest, ASwitchedShowDoesNothingWhileItsSwitchIsOff) {
  const std::vector<SwitchedShow> cases = {
      {"show_app_open_ad", AdManager::show_app_open_ad, &AdManager::is_app_open_at_start_enabled,
       "show "},
      {"show_app_open_ad_at_start", AdManager::show_app_open_ad_at_start,
       &AdManager::is_app_open_at_start_enabled, "show "},
      {"show_left_banner", AdManager::show_left_banner, &AdManager::banner_ads_enabled,
       "show_banner "},
      {"show_smart_banner", AdManager::show_smart_banner, &AdManager::banner_ads_enabled,
       "show_banner "},
      {"show_centre_banner", AdManager::show_centre_banner, &AdManager::banner_ads_enabled,
       "show_banner "},
      {"show_interstitial", AdManager::show_interstitial, &AdManager::is_interstitial_enabled,
       "show "},
  };
  for (const auto& show : cases) {
    SCOPED_TRACE(show.name);
    // Loading again for each case gives the show a fresh ad and empties the call list, so the
    // counts start from zero even when an earlier case used the same slot.
    load_everything();
    *show.on = false;
    show.call();
    EXPECT_EQ(network->count(show.expected_call_prefix), 0);
    *show.on = true;
    // Nothing but the switch has changed since the first call, so going from 0 to 1 recorded calls
    // is due to it alone.
    show.call();
    EXPECT_EQ(network->count(show.expected_call_prefix), 1);
    *show.on = false;
  }
}

TEST_F(AdsTest, TheNativeBannerShowsWithTheBannerSwitchOff) {
  AdManager::request_native_banner();
  const AdId native = AdManager::banner_view(BannerView::native);
  ASSERT_TRUE(native);
  // Guards the premise: the banner switch must still be off, or the visible banner would prove
  // nothing.
  ASSERT_FALSE(AdManager::banner_ads_enabled);
  AdManager::show_native_banner();
  EXPECT_TRUE(network->visible(native));
  AdManager::hide_native_banner();
  EXPECT_FALSE(network->visible(native));
}

struct DeviceOnly {
  const char* name;
  void (*call)();
  std::function<void()> prepare;  // run on a device first, so the call has something to act on
};

TEST_F(AdsTest, DeviceOnlyOperationsDoNothingOnTheDevelopmentDesktop) {
  // The order of the rows matters, since they share one set of loaded ads. The first row uses up
  // the app-open ad, so the second loads another. The native view is destroyed before it is
  // requested, then shown, hidden and destroyed in turn.
  const std::vector<DeviceOnly> cases = {
      {"show_app_open_ad", AdManager::show_app_open_ad, {}},
      {"show_app_open_ad_at_start", AdManager::show_app_open_ad_at_start,
       [this] { load(FullScreenAdKind::app_open); }},
      {"request_native_banner", AdManager::request_native_banner, AdManager::destroy_native_ad},
      {"show_native_banner", AdManager::show_native_banner, {}},
      {"hide_native_banner", AdManager::hide_native_banner, {}},
      {"destroy_native_ad", AdManager::destroy_native_ad, {}},
      {"show_rewarded_interstitial", AdManager::show_rewarded_interstitial, {}},
      {"show_rewarded_ad", AdManager::show_rewarded_ad, {}},
      {"request_rewarded_ad", AdManager::request_rewarded_ad, {}},
  };
  set_every_switch(true);
  load_everything();
  for (const auto& op : cases) {
    SCOPED_TRACE(op.name);
    // Many rows have no preparation; calling an empty std::function would throw.
    if (op.prepare) op.prepare();
    // Cleared after the preparation, which makes network calls of its own.
    network->calls.clear();
    HostPlatform::set_code(HostPlatform::kDevelopmentDesktop);
    op.call();
    EXPECT_TRUE(network->calls.empty());
    // The same call is repeated on a device to show that it had something to act on. It also
    // leaves the host as a device, which the next row's preparation needs.
    HostPlatform::set_code(HostPlatform::kDevice);
    op.call();
    EXPECT_FALSE(network->calls.empty());
  }
}

struct Expiry {
  const char* name;
  AdClock::duration age;
  bool shown_by_show_app_open_ad;
};

// The limit itself counts as expired: at 3 h 59 min 59 s the ad is still shown, at exactly 4 h it
// is refused. show_app_open_ad_at_start ignores the age and shows even the ad that is 30 h old.
TEST_F(AdsTest, AnExpiredAppOpenAdIsRefusedOnlyByShowAppOpenAd) {
  const std::vector<Expiry> cases = {
      {"fresh", 0s, true},
      {"one second before expiry", 4h - 1s, true},
      {"at expiry", 4h, false},
      {"long expired", 30h, false},
  };
  AdManager::is_app_open_at_start_enabled = true;
  const AdClock::time_point loaded_at = now;
  for (const auto& age : cases) {
    SCOPED_TRACE(age.name);
    // true tests show_app_open_ad, false show_app_open_ad_at_start. Each pass loads its own ad,
    // because an ad that was shown cannot be shown again.
    for (const bool with_expiry_test : {true, false}) {
      // The fixture's clock reads this member. It goes back to the loading time before the load,
      // so the age is counted from the same instant in every pass, and moves on only afterwards.
      now = loaded_at;
      const AdId ad = load(FullScreenAdKind::app_open);
      ASSERT_TRUE(ad);
      now = loaded_at + age.age;
      EXPECT_EQ(AdManager::is_app_open_ad_available(), age.shown_by_show_app_open_ad);
      with_expiry_test ? AdManager::show_app_open_ad() : AdManager::show_app_open_ad_at_start();
      const bool expected = with_expiry_test ? age.shown_by_show_app_open_ad : true;
      // Matched by ad id, because the calls are not cleared in this loop and shows from earlier
      // passes are still in the list.
      EXPECT_EQ(network->called("show " + std::to_string(ad.value)), expected)
          << (with_expiry_test ? "show_app_open_ad" : "show_app_open_ad_at_start");
    }
  }
}

// `kind` names the slot to load and `show` the function that must use it. The app-open slot
// appears twice as two functions share it.
struct FullScreenShow {
  const char* name;
  FullScreenAdKind kind;
  void (*show)();
};

TEST_F(AdsTest, ShowingNeedsAHeldAdThatCanBeShown) {
  const std::vector<FullScreenShow> cases = {
      {"show_app_open_ad", FullScreenAdKind::app_open, AdManager::show_app_open_ad},
      {"show_app_open_ad_at_start", FullScreenAdKind::app_open,
       AdManager::show_app_open_ad_at_start},
      {"show_interstitial", FullScreenAdKind::interstitial, AdManager::show_interstitial},
      {"show_rewarded_interstitial", FullScreenAdKind::rewarded_interstitial,
       AdManager::show_rewarded_interstitial},
      {"show_rewarded_ad", FullScreenAdKind::rewarded, AdManager::show_rewarded_ad},
  };
  set_every_switch(true);
  for (const auto& op : cases) {
    SCOPED_TRACE(op.name);
    // With fill off the request brings no ad. The calls are cleared after the load so that only
    // what the show itself does is checked.
    network->fill = false;
    load(op.kind);
    network->calls.clear();
    op.show();
    EXPECT_TRUE(network->calls.empty()) << "nothing held";

    network->fill = true;
    const AdId ad = load(op.kind);
    op.show();
    ASSERT_EQ(network->count("show "), 1);
    network->calls.clear();
    // Held still, but the network will not show the same ad twice.
    op.show();
    EXPECT_TRUE(network->calls.empty()) << "already shown";
    // Showing does not empty the slot: it holds the same id, so a held ad is not necessarily one
    // that can be shown.
    EXPECT_EQ(AdManager::held_ad(op.kind), ad);
  }
}

// A component asking for a rewarded ad the way every caller does.
void ask_for_rewarded_ad(std::uint64_t owner, const std::string& name,
                         std::vector<std::string>& ran) {
  // Removing the same owner and name first keeps a repeated request from registering its handler
  // twice. The handler is added before the show, so it is in place when the reward arrives. It
  // keeps a reference to `ran`, which must outlive it.
  AdManager::rewarded_ad_reward.remove({owner, name});
  AdManager::rewarded_ad_reward.add({{owner, name}, [&ran, name] { ran.push_back(name); }, {}});
  AdManager::show_rewarded_ad();
}

TEST_F(AdsTest, TwoHandlersAddedBeforeOneRewardedAdBothRunInOrder) {
  std::vector<std::string> ran;
  const AdId ad = load(FullScreenAdKind::rewarded);
  ask_for_rewarded_ad(1, "reward", ran);
  ask_for_rewarded_ad(2, "add_cash", ran);
  // Two requests, one show: the second finds the ad already shown, but its handler has been added
  // and shares the reward.
  EXPECT_EQ(network->count("show "), 1);
  EXPECT_TRUE(ran.empty()) << "nothing is earned before the video ends";
  network->earn_reward(ad);
  EXPECT_EQ(ran, (std::vector<std::string>{"reward", "add_cash"}));
}

TEST_F(AdsTest, AHandlerLeftRegisteredRunsOnTheNextRewardOfAnyCaller) {
  std::vector<std::string> ran;
  // No ad is loaded yet: nothing shows, but the handler stays.
  ask_for_rewarded_ad(1, "reward", ran);
  EXPECT_EQ(network->count("show "), 0);
  const AdId ad = load(FullScreenAdKind::rewarded);
  ask_for_rewarded_ad(2, "add_energy", ran);
  network->earn_reward(ad);
  // The handler from the failed request runs first, as it was added first, although the reward
  // came from the second caller's ad.
  EXPECT_EQ(ran, (std::vector<std::string>{"reward", "add_energy"}));
}

TEST_F(AdsTest, EachRewardedKindRaisesItsOwnEvent) {
  int rewarded = 0;
  int rewarded_interstitial = 0;
  AdManager::rewarded_ad_reward.add({{1, "a"}, [&] { ++rewarded; }, {}});
  AdManager::rewarded_interstitial_reward.add({{1, "b"}, [&] { ++rewarded_interstitial; }, {}});
  const AdId video = load(FullScreenAdKind::rewarded_interstitial);
  AdManager::show_rewarded_interstitial();
  // Each reward is checked against both counters, so a reward sent to the wrong event would show
  // up as well as one that is missing.
  network->earn_reward(video);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(rewarded_interstitial, 1);
  const AdId ad = load(FullScreenAdKind::rewarded);
  AdManager::show_rewarded_ad();
  network->earn_reward(ad);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(rewarded_interstitial, 1);
}

TEST_F(AdsTest, ARewardEarnedAfterAResetPaysNoOne) {
  const AdId ad = load(FullScreenAdKind::rewarded);
  AdManager::show_rewarded_ad();
  // The reset falls between the show and the reward. The handler is added after it, so a late
  // reward from the old ad would be counted if it still reached the event.
  AdManager::reset_for_tests();
  int rewards = 0;
  AdManager::rewarded_ad_reward.add({{1, "add_cash"}, [&] { ++rewards; }, {}});
  network->earn_reward(ad);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, EachRemoteKeyFillsItsOwnSwitch) {
  const std::map<std::string, bool*> switches = {
      {"_adsEnabler", &AdManager::ads_enabled},
      {"Banner_Enabler", &AdManager::banner_ads_enabled},
      {"Enable_AppOpneOnGameStart", &AdManager::is_app_open_at_start_enabled},
      {"Enable_Reward", &AdManager::is_reward_enabled},
      {"Enable_InterstitialAds", &AdManager::is_interstitial_enabled},
      {"Enable_ExtraAds", &AdManager::extra_ads_enabled},
      {"Promo_Enable", &AdManager::promo_enabled},
  };
  for (const auto& [key, expected_on] : switches) {
    SCOPED_TRACE(key);
    // A lambda may not capture a structured binding before C++20's later revisions (clang 14).
    const std::string& key_name = key;
    std::vector<std::string> asked;
    // Stands in for the remote settings: it answers true for one key only, notes the order of the
    // questions and checks that the default offered is false.
    AdManager::set_switches_from_remote([&](std::string_view asked_key, bool default_value) {
      EXPECT_FALSE(default_value);
      asked.emplace_back(asked_key);
      return asked_key == key_name;
    });
    // Every key is asked once, in this order, whichever one is on.
    EXPECT_EQ(asked,
              (std::vector<std::string>{
                  "_adsEnabler", "Banner_Enabler", "Enable_AppOpneOnGameStart", "Enable_Reward",
                  "Enable_InterstitialAds", "Enable_ExtraAds", "Promo_Enable"}));
    // Compares addresses: the right side is true only for the switch that belongs to the key. For
    // "Promo_Enable" just promo_enabled may be on, so the switch raised in the round before must
    // have been turned off again.
    for (const auto& [other, on] : switches) EXPECT_EQ(*on, on == expected_on) << other;
  }
}

}  // namespace
}  // namespace sk
