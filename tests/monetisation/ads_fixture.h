#pragma once
// A fresh process for every ads test: switches off, slots empty, a device host, a fake
// network that fills, test unit ids and a clock that only moves when the test moves it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/game/fake_ad_network.h"
#include "monetisation/ads_manager.h"
#include "platform/services/host_platform.h"

namespace sk::test {

inline AdUnitIds test_unit_ids() {
  return {.app_open = "unit-app-open",
          .banner = "unit-banner",
          .native_banner = "unit-native",
          .interstitial = "unit-interstitial",
          .rewarded_interstitial = "unit-rewarded-interstitial",
          .rewarded = "unit-rewarded"};
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsManager::reset_for_tests();
    HostPlatform::set_code(HostPlatform::kDevice);
    set_ad_network(network);
    AdsManager::set_ad_unit_ids(test_unit_ids());
    AdClock::set_source([this] { return now; });
  }

  void TearDown() override {
    AdsManager::reset_for_tests();
    set_ad_network(nullptr);
    HostPlatform::set_code(HostPlatform::kDevice);
  }

  /// Requests one ad of `kind`, lets the network answer, and returns what the slot holds.
  AdId load(FullScreenAdKind kind) {
    switch (kind) {
      case FullScreenAdKind::app_open:
        AdsManager::RequestAppOpenAd();
        break;
      case FullScreenAdKind::interstitial:
        AdsManager::RequestInterstitialAd();
        break;
      case FullScreenAdKind::rewarded:
        AdsManager::RequestRewardedAd();
        break;
      case FullScreenAdKind::rewarded_interstitial:
        AdsManager::RequestRewardedInterstitialAd();
        break;
    }
    network->dispatch_events();
    return AdsManager::held_ad(kind);
  }

  /// Every full-screen kind loaded and every banner view created, with no calls recorded.
  void load_everything() {
    for (auto kind : {FullScreenAdKind::app_open, FullScreenAdKind::interstitial,
                      FullScreenAdKind::rewarded, FullScreenAdKind::rewarded_interstitial})
      ASSERT_TRUE(load(kind)) << ad_kind_name(kind);
    AdsManager::RequestBannerAdLeft();
    AdsManager::RequestSmartBannerAdRight();
    AdsManager::RequestBannerAdCenter();
    AdsManager::RequestNativeBannerAd();
    network->calls.clear();
  }

  static void set_every_switch(bool on) {
    AdsManager::set_switches_from_remote([on](std::string_view, bool) { return on; });
  }

  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  AdClock::time_point now = AdClock::time_point{} + std::chrono::hours(24 * 365 * 50);
};

}  // namespace sk::test
