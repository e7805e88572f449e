/*
 * Drives AdsManager's static operations against the fixture's network, which records the calls it
 * receives as text lines in its calls list. Several cases walk a table of function pointers and
 * compare that record before and after a switch, the platform, the clock or the held ad changes.
 * The fixture's load puts an ad in its slot, a show hands that ad to the network, and earn_reward
 * then runs the handlers registered on the matching reward event. Switches, slots and handlers are
 * static state shared by the rows of a table, so a loop has to restore or clear what the next row
 * relies on.
 */
#include "monetisation/ads_manager.h"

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

// The operations are static, so a plain function pointer is enough to call them from a table; the
// name only labels a failure.
struct Operation {
  const char* name;
  void (*call)();
};

// Every show, hide and destroy operation the rest of the game calls.
const std::vector<Operation> kShowHideDestroy = {
    {"ShowAppOpenAd", AdsManager::ShowAppOpenAd},
    {"ShowAppOpenAd_1", AdsManager::ShowAppOpenAd_1},
    {"ShowBannerLeft", AdsManager::ShowBannerLeft},
    {"ShowSmartBanner", AdsManager::ShowSmartBanner},
    {"ShowBannerCenter", AdsManager::ShowBannerCenter},
    {"ShowNativeBannerAd", AdsManager::ShowNativeBannerAd},
    {"HideBannerLeft", AdsManager::HideBannerLeft},
    {"HideSmartBanner", AdsManager::HideSmartBanner},
    {"HideBannerCenter", AdsManager::HideBannerCenter},
    {"HideNativeBannerAd", AdsManager::HideNativeBannerAd},
    {"DestroyBannerLeft", AdsManager::DestroyBannerLeft},
    {"DestroyBannerRight", AdsManager::DestroyBannerRight},
    {"DestroyBannerCenter", AdsManager::DestroyBannerCenter},
    {"DestroyNativeAd", AdsManager::DestroyNativeAd},
    {"ShowInterstitialAd", AdsManager::ShowInterstitialAd},
    {"ShowRewardedInterstitialVideo", AdsManager::ShowRewardedInterstitialVideo},
    {"ShowRewardedAd", AdsManager::ShowRewardedAd},
};

// The reward handler is registered first so that a stray payout would be counted. The record is
// not cleared between operations, so once one of them reaches the network the later ones fail as
// well, and the first name reported is the one to look at.
TEST_F(AdsTest, WithoutARemoteAnswerEveryOperationIsAQuietNoOp) {
  int rewards = 0;
  AdsManager::_rewardedAdReward.add({{1, "cashadd"}, [&] { ++rewards; }, {}});
  for (const auto& op : kShowHideDestroy) {
    op.call();
    EXPECT_TRUE(network->calls.empty()) << op.name;
  }
  EXPECT_FALSE(AdsManager::IsAppOpenAdAvailable());
  EXPECT_EQ(rewards, 0);
  // Without a remote answer the switches must stay off, and no operation called above may have
  // turned one on.
  for (bool* on : {&AdsManager::_adsEnabler, &AdsManager::bannerAdEnabler,
                   &AdsManager::isAppOpenEnableOnGameStart, &AdsManager::isRewardEnable,
                   &AdsManager::isInterstitialEnable, &AdsManager::_extraAdsEanbler,
                   &AdsManager::_promoEnabler})
    EXPECT_FALSE(*on);
}

// A show paired with the address of the static switch that gates it, so the loop can flip the
// switch without knowing which one it is.
struct SwitchedShow {
  const char* name;
  void (*call)();
  bool* on;
  // Full-screen ads are recorded as "show " and banners as "show_banner "; the trailing space
  // keeps the first from also matching the second.
  const char* expected_call_prefix;
};

TEST_F(AdsTest, ASwitchedShowDoesNothingWhileItsSwitchIsOff) {
  const std::vector<SwitchedShow> cases = {
      {"ShowAppOpenAd", AdsManager::ShowAppOpenAd, &AdsManager::isAppOpenEnableOnGameStart,
       "show "},
      {"ShowAppOpenAd_1", AdsManager::ShowAppOpenAd_1, &AdsManager::isAppOpenEnableOnGameStart,
       "show "},
      {"ShowBannerLeft", AdsManager::ShowBannerLeft, &AdsManager::bannerAdEnabler, "show_banner "},
      {"ShowSmartBanner", AdsManager::ShowSmartBanner, &AdsManager::bannerAdEnabler,
       "show_banner "},
      {"ShowBannerCenter", AdsManager::ShowBannerCenter, &AdsManager::bannerAdEnabler,
       "show_banner "},
      {"ShowInterstitialAd", AdsManager::ShowInterstitialAd, &AdsManager::isInterstitialEnable,
       "show "},
  };
  for (const auto& show : cases) {
    SCOPED_TRACE(show.name);
    // Runs for each row because a shown full-screen ad cannot be shown again. The zero expected
    // below also needs a record without the shows of earlier rows, several of which share a
    // prefix.
    load_everything();
    *show.on = false;
    show.call();
    EXPECT_EQ(network->count(show.expected_call_prefix), 0);
    *show.on = true;
    // The same call with the switch on proves that the switch, and not a missing ad or view, held
    // back the first call.
    show.call();
    EXPECT_EQ(network->count(show.expected_call_prefix), 1);
    *show.on = false;
  }
}

TEST_F(AdsTest, TheNativeBannerShowsWithTheBannerSwitchOff) {
  AdsManager::RequestNativeBannerAd();
  const AdId native = AdsManager::banner_view(BannerView::native);
  ASSERT_TRUE(native);
  // A precondition: if the banner switch were on, the show below would prove nothing about the
  // native banner ignoring it.
  ASSERT_FALSE(AdsManager::bannerAdEnabler);
  AdsManager::ShowNativeBannerAd();
  EXPECT_TRUE(network->visible(native));
  AdsManager::HideNativeBannerAd();
  EXPECT_FALSE(network->visible(native));
}

struct DeviceOnly {
  const char* name;
  void (*call)();
  std::function<void()> prepare;  // run on a device first, so the call has something to act on
};

TEST_F(AdsTest, DeviceOnlyOperationsDoNothingOnTheDevelopmentDesktop) {
  // Row order matters because the rows share one set of ads and views. ShowAppOpenAd uses up the
  // loaded ad, so ShowAppOpenAd_1 loads another. RequestNativeBannerAd needs the view destroyed
  // first, as an existing one is not made again, and the view it makes serves the show, hide and
  // destroy rows after it.
  const std::vector<DeviceOnly> cases = {
      {"ShowAppOpenAd", AdsManager::ShowAppOpenAd, {}},
      {"ShowAppOpenAd_1", AdsManager::ShowAppOpenAd_1,
       [this] { load(FullScreenAdKind::app_open); }},
      {"RequestNativeBannerAd", AdsManager::RequestNativeBannerAd, AdsManager::DestroyNativeAd},
      {"ShowNativeBannerAd", AdsManager::ShowNativeBannerAd, {}},
      {"HideNativeBannerAd", AdsManager::HideNativeBannerAd, {}},
      {"DestroyNativeAd", AdsManager::DestroyNativeAd, {}},
      {"ShowRewardedInterstitialVideo", AdsManager::ShowRewardedInterstitialVideo, {}},
      {"ShowRewardedAd", AdsManager::ShowRewardedAd, {}},
      {"RequestRewardedAd", AdsManager::RequestRewardedAd, {}},
  };
  // With every switch on and everything loaded, the platform is the one thing left that can stop a
  // call.
  set_every_switch(true);
  load_everything();
  for (const auto& op : cases) {
    SCOPED_TRACE(op.name);
    // Calling an empty std::function throws, so rows without a preparation are skipped here. The
    // record is cleared afterwards so that the preparation's own calls do not count.
    if (op.prepare) op.prepare();
    network->calls.clear();
    HostPlatform::set_code(HostPlatform::kDevelopmentDesktop);
    op.call();
    EXPECT_TRUE(network->calls.empty());
    // Going back to the device shows that the call had something to act on, and lets the next
    // row's preparation run on a device.
    HostPlatform::set_code(HostPlatform::kDevice);
    op.call();
    EXPECT_FALSE(network->calls.empty());
  }
}

struct Expiry {
  const char* name;
  AdClock::duration age;
  // Also the answer expected from IsAppOpenAdAvailable, which applies the same expiry test.
  bool shown_by_ShowAppOpenAd;
};

// The limit itself counts as expired: at 4h - 1s the ad still shows, at exactly 4h it is refused.
TEST_F(AdsTest, AnExpiredAppOpenAdIsRefusedOnlyByShowAppOpenAd) {
  const std::vector<Expiry> cases = {
      {"fresh", 0s, true},
      {"one second before expiry", 4h - 1s, true},
      {"at expiry", 4h, false},
      {"long expired", 30h, false},
  };
  AdsManager::isAppOpenEnableOnGameStart = true;
  const AdClock::time_point loaded_at = now;
  for (const auto& age : cases) {
    SCOPED_TRACE(age.name);
    // Each variant gets its own ad, loaded with the clock set back to the start, because an ad
    // shown by the first variant could not be shown by the second.
    for (const bool with_expiry_test : {true, false}) {
      now = loaded_at;
      const AdId ad = load(FullScreenAdKind::app_open);
      ASSERT_TRUE(ad);
      now = loaded_at + age.age;
      EXPECT_EQ(AdsManager::IsAppOpenAdAvailable(), age.shown_by_ShowAppOpenAd);
      with_expiry_test ? AdsManager::ShowAppOpenAd() : AdsManager::ShowAppOpenAd_1();
      // ShowAppOpenAd_1 has no expiry test, so it is expected to show at any age in the table,
      // even 30h.
      const bool expected = with_expiry_test ? age.shown_by_ShowAppOpenAd : true;
      EXPECT_EQ(network->called("show " + std::to_string(ad.value)), expected)
          << (with_expiry_test ? "ShowAppOpenAd" : "ShowAppOpenAd_1");
    }
  }
}

struct FullScreenShow {
  const char* name;
  FullScreenAdKind kind;
  void (*show)();
};

// Takes each kind through three states: an empty slot, a held ad, and a held ad already shown.
// Only the second reaches the network.
TEST_F(AdsTest, ShowingNeedsAHeldAdThatCanBeShown) {
  const std::vector<FullScreenShow> cases = {
      {"ShowAppOpenAd", FullScreenAdKind::app_open, AdsManager::ShowAppOpenAd},
      {"ShowAppOpenAd_1", FullScreenAdKind::app_open, AdsManager::ShowAppOpenAd_1},
      {"ShowInterstitialAd", FullScreenAdKind::interstitial, AdsManager::ShowInterstitialAd},
      {"ShowRewardedInterstitialVideo", FullScreenAdKind::rewarded_interstitial,
       AdsManager::ShowRewardedInterstitialVideo},
      {"ShowRewardedAd", FullScreenAdKind::rewarded, AdsManager::ShowRewardedAd},
  };
  set_every_switch(true);
  for (const auto& op : cases) {
    SCOPED_TRACE(op.name);
    // With fill off the load is asked for but leaves the slot empty; its record is cleared so that
    // the emptiness check sees the show alone.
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
    // Showing does not empty the slot. The spent ad stays there until something replaces it.
    EXPECT_EQ(AdsManager::held_ad(op.kind), ad);
  }
}

// A component asking for a rewarded ad the way every caller does.
void ask_for_rewarded_ad(std::uint64_t owner, const std::string& name,
                         std::vector<std::string>& ran) {
  // Removing the same owner and name first keeps a caller that asks twice from being paid twice
  // for one video.
  AdsManager::_rewardedAdReward.remove({owner, name});
  // The name is captured by value because the argument may be a temporary, while ran is captured
  // by reference and must outlive any reward that can still reach this handler.
  AdsManager::_rewardedAdReward.add({{owner, name}, [&ran, name] { ran.push_back(name); }, {}});
  AdsManager::ShowRewardedAd();
}

// The second request finds the ad already shown, so the network sees one show, yet its handler
// stays registered and shares the reward.
TEST_F(AdsTest, TwoHandlersAddedBeforeOneRewardedAdBothRunInOrder) {
  std::vector<std::string> ran;
  const AdId ad = load(FullScreenAdKind::rewarded);
  ask_for_rewarded_ad(1, "reward", ran);
  ask_for_rewarded_ad(2, "cashadd", ran);
  EXPECT_EQ(network->count("show "), 1);
  EXPECT_TRUE(ran.empty()) << "nothing is earned before the video ends";
  network->earn_reward(ad);
  EXPECT_EQ(ran, (std::vector<std::string>{"reward", "cashadd"}));
}

// One reward pays both callers, though the first one's own show never reached the network.
// Registration is independent of whether an ad was shown.
TEST_F(AdsTest, AHandlerLeftRegisteredRunsOnTheNextRewardOfAnyCaller) {
  std::vector<std::string> ran;
  // No ad is loaded yet: nothing shows, but the handler stays.
  ask_for_rewarded_ad(1, "reward", ran);
  EXPECT_EQ(network->count("show "), 0);
  const AdId ad = load(FullScreenAdKind::rewarded);
  ask_for_rewarded_ad(2, "Energyadd", ran);
  network->earn_reward(ad);
  EXPECT_EQ(ran, (std::vector<std::string>{"reward", "Energyadd"}));
}

// Each handler has its own counter, so a reward raised on the wrong event shows up as one count
// too high and the other too low.
TEST_F(AdsTest, EachRewardedKindRaisesItsOwnEvent) {
  int rewarded = 0;
  int rewarded_interstitial = 0;
  AdsManager::_rewardedAdReward.add({{1, "a"}, [&] { ++rewarded; }, {}});
  AdsManager::_rewardedInterstitalAdReward.add({{1, "b"}, [&] { ++rewarded_interstitial; }, {}});
  const AdId video = load(FullScreenAdKind::rewarded_interstitial);
  AdsManager::ShowRewardedInterstitialVideo();
  network->earn_reward(video);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(rewarded_interstitial, 1);
  const AdId ad = load(FullScreenAdKind::rewarded);
  AdsManager::ShowRewardedAd();
  network->earn_reward(ad);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(rewarded_interstitial, 1);
}

// The handler is added after the reset on purpose: one added before could have been dropped by the
// reset, and the test would then pass even if the old ad's reward still got through.
TEST_F(AdsTest, ARewardEarnedAfterAResetPaysNoOne) {
  const AdId ad = load(FullScreenAdKind::rewarded);
  AdsManager::ShowRewardedAd();
  AdsManager::reset_for_tests();
  int rewards = 0;
  AdsManager::_rewardedAdReward.add({{1, "cashadd"}, [&] { ++rewards; }, {}});
  network->earn_reward(ad);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, EachRemoteKeyFillsItsOwnSwitch) {
  const std::map<std::string, bool*> switches = {
      {"_adsEnabler", &AdsManager::_adsEnabler},
      {"Banner_Enabler", &AdsManager::bannerAdEnabler},
      {"Enable_AppOpneOnGameStart", &AdsManager::isAppOpenEnableOnGameStart},
      {"Enable_Reward", &AdsManager::isRewardEnable},
      {"Enable_InterstitialAds", &AdsManager::isInterstitialEnable},
      {"Enable_ExtraAds", &AdsManager::_extraAdsEanbler},
      {"Promo_Enable", &AdsManager::_promoEnabler},
  };
  for (const auto& [key, expected_on] : switches) {
    SCOPED_TRACE(key);
    // A lambda may not capture a structured binding before C++20's later revisions (clang 14).
    const std::string& key_name = key;
    std::vector<std::string> asked;
    // Stands in for the remote answer: it turns on the one key under test, checks that the default
    // offered is false, and notes the keys in the order they are asked.
    AdsManager::set_switches_from_remote([&](std::string_view asked_key, bool default_value) {
      EXPECT_FALSE(default_value);
      asked.emplace_back(asked_key);
      return asked_key == key_name;
    });
    EXPECT_EQ(asked,
              (std::vector<std::string>{
                  "_adsEnabler", "Banner_Enabler", "Enable_AppOpneOnGameStart", "Enable_Reward",
                  "Enable_InterstitialAds", "Enable_ExtraAds", "Promo_Enable"}));
    // Compares addresses: with Banner_Enabler answered, *on must be true for bannerAdEnabler and
    // false for the other switches. It also proves that a later answer turns off the switch the
    // previous round turned on.
    for (const auto& [other, on] : switches) EXPECT_EQ(*on, on == expected_on) << other;
  }
}

}  // namespace
}  // namespace sk
