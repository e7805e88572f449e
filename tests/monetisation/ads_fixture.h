#pragma once
// A fresh process for every ads test: switches off, slots empty, a device host, a fake
// network that fills, test unit ids and a clock that only moves when the test moves it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/game/fake_ad_network.h"
#include "monetisation/ad_manager.h"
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
    AdManager::reset_for_tests();
    HostPlatform::set_code(HostPlatform::kDevice);
    set_ad_network(network);
    AdManager::set_ad_unit_ids(test_unit_ids());
    AdClock::set_source([this] { return now; });
  }

  void TearDown() override {
    AdManager::reset_for_tests();
    set_ad_network(nullptr);
    HostPlatform::set_code(HostPlatform::kDevice);
  }

  /// Requests one ad of `kind`, lets the network answer, and returns what the slot holds.
  AdId load(FullScreenAdKind kind) {
    switch (kind) {
      case FullScreenAdKind::app_open:
        AdManager::request_app_open_ad();
        break;
      case FullScreenAdKind::interstitial:
        AdManager::request_interstitial();
        break;
      case FullScreenAdKind::rewarded:
        AdManager::request_rewarded_ad();
        break;
      case FullScreenAdKind::rewarded_interstitial:
        AdManager::request_rewarded_interstitial();
        break;
    }
    network->dispatch_events();
    return AdManager::held_ad(kind);
  }

  /// Every full-screen kind loaded and every banner view created, with no calls recorded.
  void load_everything() {
    for (auto kind : {FullScreenAdKind::app_open, FullScreenAdKind::interstitial,
                      FullScreenAdKind::rewarded, FullScreenAdKind::rewarded_interstitial})
      ASSERT_TRUE(load(kind)) << ad_kind_name(kind);
    AdManager::request_left_banner();
    AdManager::request_right_smart_banner();
    AdManager::request_centre_banner();
    AdManager::request_native_banner();
    network->calls.clear();
  }

  static void set_every_switch(bool on) {
    AdManager::set_switches_from_remote([on](std::string_view, bool) { return on; });
  }

  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  AdClock::time_point now = AdClock::time_point{} + std::chrono::hours(24 * 365 * 50);
};

}  // namespace sk::test
