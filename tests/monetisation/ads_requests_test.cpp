/*
 * Checks how AdManager asks the network for ads and what it keeps of the answers. A full-screen
 * request empties its slot at once and fills it only when dispatch_events delivers the answer, so
 * the tests can look at the state in between or change the order of answers. A banner request
 * instead creates its view immediately. The tables of requests pair each kind with its functions
 * and unit id, and the tests compare the network's text record with lines built from them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "monetisation/ad_manager.h"
#include "monetisation/ads_fixture.h"
#include "platform/services/log.h"

namespace sk {
namespace {

using test::AdsTest;
using namespace std::chrono_literals;

// Ids appear in the network's record as decimal numbers, so expected lines are built with the same
// form.
std::string id_text(AdId ad) {
  return std::to_string(ad.value);
}

struct FullScreenRequest {
  FullScreenAdKind kind;
  void (*request)();
  const char* unit_id;
};

// The unit ids must equal those in force during the tests, because the recorded load line is
// compared with them.
const std::vector<FullScreenRequest> kFullScreenRequests = {
    {FullScreenAdKind::app_open, AdManager::request_app_open_ad, "unit-app-open"},
    {FullScreenAdKind::interstitial, AdManager::request_interstitial, "unit-interstitial"},
    {FullScreenAdKind::rewarded_interstitial, AdManager::request_rewarded_interstitial,
     "unit-rewarded-interstitial"},
    {FullScreenAdKind::rewarded, AdManager::request_rewarded_ad, "unit-rewarded"},
};

TEST_F(AdsTest, ARequestForgetsTheHeldAdAndLoadsANewOne) {
  for (const auto& kind : kFullScreenRequests) {
    SCOPED_TRACE(ad_kind_name(kind.kind));
    kind.request();
    EXPECT_TRUE(network->called(fmt::format("load {} {}", ad_kind_name(kind.kind), kind.unit_id)));
    EXPECT_FALSE(AdManager::held_ad(kind.kind)) << "held before the network answers";
    network->dispatch_events();
    const AdId first = AdManager::held_ad(kind.kind);
    ASSERT_TRUE(first);

    // The held ad is given back as soon as the new request is made, not when its answer arrives,
    // so for a while there is nothing to show.
    kind.request();
    EXPECT_FALSE(network->exists(first));
    EXPECT_FALSE(AdManager::held_ad(kind.kind));
    network->dispatch_events();
    const AdId second = AdManager::held_ad(kind.kind);
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);
  }
}

// A failure is silent and final: the slot stays empty, nothing is logged, and the second dispatch
// gives a retry the chance to appear if there were one.
TEST_F(AdsTest, AFailedLoadLeavesTheSlotEmptyWithoutRetrying) {
  network->fill = false;
  for (const auto& kind : kFullScreenRequests) {
    LogCapture log;
    kind.request();
    network->dispatch_events();
    network->dispatch_events();
    EXPECT_FALSE(AdManager::held_ad(kind.kind)) << ad_kind_name(kind.kind);
    EXPECT_TRUE(log.lines().empty());
  }
  // One load for each of the four rows in the table; a retry would raise the count, and a new row
  // needs this number changed.
  EXPECT_EQ(network->count("load "), 4);
}

TEST_F(AdsTest, OnlyTheAnswerToTheLatestRequestIsKept) {
  for (const bool newest_first : {false, true}) {
    SCOPED_TRACE(newest_first ? "newest answered first" : "answered in order");
    network->answer_newest_first = newest_first;
    AdManager::request_interstitial();
    AdManager::request_interstitial();
    // Drops the two load lines and, in the second round, the destroy of the ad held from the
    // first, leaving just what the answers cause.
    network->calls.clear();
    network->dispatch_events();
    // The network numbers ads as it answers: the older request's ad comes just before or
    // just after the kept one, and is given back; only the kept one gets its notifications.
    const AdId held = AdManager::held_ad(FullScreenAdKind::interstitial);
    ASSERT_TRUE(held);
    // If the two answers are numbered 7 and 8 in order, the kept ad is 8 and the older one 8 - 1 =
    // 7. With the newest answered first the kept ad is 7 and the older one 7 + 1 = 8.
    const AdId older{newest_first ? held.value + 1 : held.value - 1};
    const std::vector<std::string> kept_first = {"set_events " + id_text(held),
                                                 "destroy " + id_text(older)};
    const std::vector<std::string> older_first = {"destroy " + id_text(older),
                                                  "set_events " + id_text(held)};
    EXPECT_EQ(network->calls, newest_first ? kept_first : older_first);
  }
}

// The reset happens while the load is still under way, so the late answer must not fill a slot of
// the fresh state.
TEST_F(AdsTest, AnAnswerToALoadFromBeforeAResetIsIgnored) {
  AdManager::request_interstitial();
  AdManager::reset_for_tests();
  network->dispatch_events();
  EXPECT_FALSE(AdManager::held_ad(FullScreenAdKind::interstitial));
}

// Covers one full-screen kind and one banner: with no unit id the request stops before the network
// and leaves a log line naming the kind.
TEST_F(AdsTest, AKindWithoutAUnitIdIsNotRequested) {
  AdManager::set_ad_unit_ids({});
  LogCapture log;
  AdManager::request_rewarded_ad();
  AdManager::request_centre_banner();
  EXPECT_TRUE(network->calls.empty());
  EXPECT_TRUE(log.contains("no ad unit id is set for the rewarded ad"));
  EXPECT_TRUE(log.contains("no ad unit id is set for the center banner"));
}

// The four hours run from the answer, not the request: asked at T and answered at T + 10min, the
// ad expires at T + 4h 10min.
TEST_F(AdsTest, ALoadedAppOpenAdExpiresFourHoursAfterItArrived) {
  AdManager::request_app_open_ad();
  now += 10min;  // the network answers later than it was asked
  network->dispatch_events();
  EXPECT_EQ(AdManager::app_open_expiry, now + 4h);
}

TEST_F(AdsTest, PlacingAnAdGivesBackTheOneHeldBefore) {
  const AdId first = load(FullScreenAdKind::rewarded);
  AdId loaded_elsewhere;
  // Loads straight from the network, past AdManager, so the slot still holds the first ad until
  // the second is placed by hand.
  network->load(FullScreenAdKind::rewarded, "unit-rewarded",
                [&](const AdLoadResult& result) { loaded_elsewhere = result.ad; });
  network->dispatch_events();
  AdManager::place_loaded_ad(FullScreenAdKind::rewarded, loaded_elsewhere);
  EXPECT_FALSE(network->exists(first));
  EXPECT_EQ(AdManager::held_ad(FullScreenAdKind::rewarded), loaded_elsewhere);
  // Placing an empty id gives back the held ad and puts nothing in its place.
  AdManager::place_loaded_ad(FullScreenAdKind::rewarded, {});
  EXPECT_FALSE(network->exists(loaded_elsewhere));
}

struct Banner {
  BannerView view;
  void (*request)();
  void (*destroy)();
  const char* unit_id;
  BannerLayout layout;
};

// The left, smart and center views share a unit id and differ in size or position. Only the custom
// size states a width and height; for the others the comparison is with the defaults.
const std::vector<Banner> kBanners = {
    {BannerView::left,
     AdManager::request_left_banner,
     AdManager::destroy_left_banner,
     "unit-banner",
     {{BannerSizeKind::standard}, BannerPosition::top_left}},
    {BannerView::smart,
     AdManager::request_right_smart_banner,
     AdManager::destroy_right_banner,
     "unit-banner",
     {{BannerSizeKind::adaptive_full_width}, BannerPosition::top}},
    {BannerView::center,
     AdManager::request_centre_banner,
     AdManager::destroy_centre_banner,
     "unit-banner",
     {{BannerSizeKind::standard}, BannerPosition::top}},
    {BannerView::native,
     AdManager::request_native_banner,
     AdManager::destroy_native_ad,
     "unit-native",
     {{BannerSizeKind::custom, 230, 230}, BannerPosition::bottom_left}},
};

// The exact record fixes the order: create, load, then hide, so a new view stays off the screen
// until it is shown. For the smart banner this holds because the banner switch is off here.
TEST_F(AdsTest, ABannerRequestMakesAHiddenViewOnce) {
  for (const auto& banner : kBanners) {
    SCOPED_TRACE(banner_view_name(banner.view));
    banner.request();
    const AdId view = AdManager::banner_view(banner.view);
    ASSERT_TRUE(view);
    EXPECT_EQ(network->calls, (std::vector<std::string>{
                                  fmt::format("create_banner {} {}", view.value, banner.unit_id),
                                  "load_banner " + id_text(view), "hide_banner " + id_text(view)}));
    const auto layout = network->layout_of(view);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->size.kind, banner.layout.size.kind);
    EXPECT_EQ(layout->size.width, banner.layout.size.width);
    EXPECT_EQ(layout->size.height, banner.layout.size.height);
    EXPECT_EQ(layout->position, banner.layout.position);

    // Empties the record for the repeated request and, as that adds nothing, for the next row's
    // exact comparison too.
    network->calls.clear();
    banner.request();
    EXPECT_TRUE(network->calls.empty()) << "a view that exists is not made again";
    EXPECT_EQ(AdManager::banner_view(banner.view), view);
  }
}

TEST_F(AdsTest, DestroyForgetsTheViewAndALaterRequestMakesANewOne) {
  for (const auto& banner : kBanners) {
    SCOPED_TRACE(banner_view_name(banner.view));
    banner.request();
    const AdId old_view = AdManager::banner_view(banner.view);
    banner.destroy();
    EXPECT_FALSE(network->exists(old_view));
    EXPECT_FALSE(AdManager::banner_view(banner.view));
    // The view is already forgotten, so this call has no id left to give back and the count stays
    // at one.
    banner.destroy();
    EXPECT_EQ(network->count("destroy "), 1) << "destroying twice gives back once";

    banner.request();
    const AdId new_view = AdManager::banner_view(banner.view);
    ASSERT_TRUE(new_view);
    EXPECT_NE(new_view, old_view);
    EXPECT_FALSE(network->visible(new_view));
    // The next row counts its own destroys from zero.
    network->calls.clear();
  }
}

TEST_F(AdsTest, TheNewSmartBannerShowsOnlyWhenBannersAreOn) {
  AdManager::request_right_smart_banner();
  EXPECT_FALSE(network->visible(AdManager::banner_view(BannerView::smart)));
  // A request does nothing while a view exists, so the old one must go before the switch, read
  // when the view is made, can have an effect.
  AdManager::destroy_right_banner();
  AdManager::banner_ads_enabled = true;
  AdManager::request_right_smart_banner();
  EXPECT_TRUE(network->visible(AdManager::banner_view(BannerView::smart)));
}

TEST_F(AdsTest, ShowAndHideOnlyChangeVisibility) {
  AdManager::banner_ads_enabled = true;
  AdManager::request_centre_banner();
  const AdId center = AdManager::banner_view(BannerView::center);
  network->calls.clear();
  AdManager::show_centre_banner();
  EXPECT_TRUE(network->visible(center));
  AdManager::hide_centre_banner();
  EXPECT_FALSE(network->visible(center));
  // Comparing the whole record also rules out a create, load or destroy hidden behind a show or
  // hide.
  EXPECT_EQ(network->calls, (std::vector<std::string>{"show_banner " + id_text(center),
                                                      "hide_banner " + id_text(center)}));
}

// Both switches are turned on so that the empty slots and views can be put down to the network and
// not to a switch.
TEST_F(AdsTest, TheNullNetworkNeverFills) {
  set_ad_network(nullptr);
  AdManager::ads_enabled = true;
  AdManager::banner_ads_enabled = true;
  for (const auto& kind : kFullScreenRequests) kind.request();
  for (const auto& banner : kBanners) banner.request();
  // Goes through ad_network() because the fixture's network is no longer the one in use;
  // dispatching gives a pending load its chance to answer before the slots are checked.
  ad_network().dispatch_events(0.0);
  for (const auto& kind : kFullScreenRequests) EXPECT_FALSE(AdManager::held_ad(kind.kind));
  for (const auto& banner : kBanners) EXPECT_FALSE(AdManager::banner_view(banner.view));
  EXPECT_FALSE(AdManager::is_app_open_ad_available());
}

}  // namespace
}  // namespace sk
