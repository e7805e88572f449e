// The timed ad offer of each shop, tapped through its shipped panel: when it comes, what each
// answer pays, and how much later the next one comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/money.h"
#include "monetisation/shop_rewards_fixture.h"

namespace sk::test {
namespace {

// Plays each shop from its opening to the ad offer, answers through the panel's buttons and
// compares the stored interval and cash with what that answer should leave. The first tests run
// without services, where a watch pays at once; the later ones start the app at the splash, so
// that switches and the local ad network decide. The order there is fresh install, start of the
// app, shop, offer, answer, because the store and the world carry over from one step to the next.
template <class ModeConstant>
using TimedOffer = ShopRewards<ModeConstant>;
// Each test below runs once per shop type in BothShops. The fixture depends on that type, which is
// why its members are reached through this->.
TYPED_TEST_SUITE(TimedOffer, BothShops, ShopName);

// Seconds of tolerance, about six frames of 1/60: waits are measured in whole frames, and a click
// runs one frame itself.
constexpr double kSlack = 0.1;

TYPED_TEST(TimedOffer, TheFirstOfferOpensEightySecondsInAndWaitsForAnAnswer) {
  this->open_shop();
  // open_shop has already run 0.1 seconds, so this stops at about 79.8 and the next run at about
  // 80.3, one on each side of the 80.
  this->run(80.0 - 0.3);
  EXPECT_FALSE(this->offer_shown());
  this->run(0.5);
  EXPECT_TRUE(this->offer_shown());
  this->run(300.0);
  EXPECT_TRUE(this->offer_shown()) << "the panel stays until it is answered";
  EXPECT_FLOAT_EQ(this->cash(), 0.0f);
}

// The offer comes when the player may answer it: never during the guide, over the pause panel,
// the loading screen or another pop-up; it waits and comes at the next moment it may.
TYPED_TEST(TimedOffer, TheOfferWaitsForAMomentItMayComeIn) {
  // The steps of open_shop without finish_guide, so the guide is still going on for the whole 200
  // seconds.
  MainMenuManager::current_mode = currentmode_of(TypeParam::value);
  this->game().open_gameplay(TypeParam::value);
  this->run(200.0);
  EXPECT_FALSE(this->offer_shown()) << "not during the guide";

  this->fresh_install();
  this->open_shop();
  this->run(70.0);
  ASSERT_TRUE(this->click("HUD/Pause"));
  ASSERT_TRUE(this->shown("HUD/PausePanel"));
  // The pause begins at about 70 seconds and lasts past 80. The offer is then expected within 0.1
  // seconds of the resume, so the time spent in the pause panel counts towards the wait.
  this->run(60.0);
  EXPECT_FALSE(this->offer_shown()) << "not over the pause panel";
  ASSERT_TRUE(this->click("HUD/PausePanel/Resume"));
  this->run(0.1);
  EXPECT_TRUE(this->offer_shown()) << "at once when the game goes on";
}

struct Answer {
  const char* name;
  const char* button;
  bool watched;
};

// With an increment d, two videos give waits of 80, 80 + d and 80 + 2d. Dismissing first in the
// electronics shop gives 80, 60 + d and 60 + 2d, since the first wait does not depend on the
// answer.
TYPED_TEST(TimedOffer, EachAnswerMakesTheNextOfferComeLaterForGood) {
  constexpr bool kElectronics = TypeParam::value == Mode::electronics;
  const std::vector<Answer> answers = {{"the video", "AdOffer/Panel/Watch", true},
                                       {"dismissed", "AdOffer/Panel/Dismiss", false}};
  for (const auto& first : answers) {
    for (const auto& second : answers) {
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      this->fresh_install();
      this->open_shop();
      const float inc = this->increment();
      ASSERT_GT(inc, 0.0f);
      EXPECT_NEAR(this->wait_for_offer(), 80.0, kSlack);

      ASSERT_TRUE(this->click(first.button));
      EXPECT_FALSE(this->offer_shown());
      // The electronics shop's dismiss button reads 60 when nothing is stored yet.
      const float first_interval = (kElectronics && !first.watched) ? 60.0f : 80.0f;
      EXPECT_FLOAT_EQ(this->interval(), first_interval + inc);
      EXPECT_NEAR(this->wait_for_offer(), first_interval + inc, kSlack);

      ASSERT_TRUE(this->click(second.button));
      // The second answer finds a stored interval, so both buttons add to the same value and the
      // 60 plays no further part.
      EXPECT_FLOAT_EQ(this->interval(), first_interval + 2 * inc);
      EXPECT_NEAR(this->wait_for_offer(), first_interval + 2 * inc, kSlack);

      // Without videos a watch pays at once; a dismissal pays nothing.
      const int watched = (first.watched ? 1 : 0) + (second.watched ? 1 : 0);
      EXPECT_FLOAT_EQ(this->cash(), 5.0f * static_cast<float>(watched));
      EXPECT_EQ(this->cash_text(), format_cash(this->cash()));

      // The interval is kept: the next visit of the shop counts down from it.
      this->open_shop();
      EXPECT_NEAR(this->wait_for_offer(), first_interval + 2 * inc, kSlack);
    }
  }
}

struct Extra {
  const char* name;
  bool extra_ads;
  bool interstitial_shown;
};

TYPED_TEST(TimedOffer, DismissingShowsAnInterstitialOnlyWithExtraAdsOn) {
  for (const Extra c : {Extra{"extra ads on", true, true}, Extra{"extra ads off", false, false}}) {
    SCOPED_TRACE(c.name);
    this->fresh_install();
    // Everything is on except the switch under test, so a missing interstitial can have no other
    // switch as its cause.
    Switches answer = every_switch(true);
    answer["Enable_ExtraAds"] = c.extra_ads;
    this->start_app_into_shop(answer);
    this->wait_for_offer();
    ASSERT_TRUE(this->click("AdOffer/Panel/Dismiss"));
    EXPECT_EQ(static_cast<bool>(this->ads().showing()), c.interstitial_shown);
    if (c.interstitial_shown) {
      EXPECT_EQ(this->ads().showing()->kind, FullScreenAdKind::interstitial);
      this->close_ad_as_a_player();
    }
    EXPECT_FLOAT_EQ(this->cash(), 0.0f);
  }
}

// One way a watch can go: the network's behaviour, the master switch, whether a video appears and
// whether it pays.
struct VideoPath {
  const char* name;
  LocalAdNetworkSettings ads;
  bool master;
  bool video_shown;
  bool paid;
};

TYPED_TEST(TimedOffer, WithVideosTheOfferPaysOnlyForAVideoWatchedToItsEnd) {
  const std::vector<VideoPath> cases = {
      {"watched to the end", {}, true, true, true},
      {"no fill", {.fill_rate = 0.0f}, true, false, false},
      {"a show failure", {.show_failure_rate = 1.0f}, true, false, false},
      {"a reward not earned", {.reward_rate = 0.0f}, true, true, false},
      {"rewards on but the master switch off", {}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    this->fresh_install();
    Switches answer = every_switch(true);
    // With the master switch off, rewards still count as coming from videos, so the offer must not
    // fall back to paying at once.
    answer["_adsEnabler"] = c.master;
    this->start_app_into_shop(answer, c.ads);
    ASSERT_TRUE(AdManager::is_reward_enabled);
    this->wait_for_offer();
    ASSERT_TRUE(this->click("AdOffer/Panel/Watch"));
    EXPECT_FALSE(this->offer_shown()) << "the panel closes whatever the video does";
    // The interval grows when the answer is given, even if no video can be shown. Watch starts
    // from 80 in both shops.
    EXPECT_FLOAT_EQ(this->interval(), 80.0f + this->increment());
    EXPECT_EQ(static_cast<bool>(this->ads().showing()), c.video_shown);
    EXPECT_FLOAT_EQ(this->cash(), 0.0f) << "nothing before the video is closed";
    if (c.video_shown) {
      EXPECT_EQ(this->ads().showing()->kind, FullScreenAdKind::rewarded);
      this->close_ad_as_a_player();
    }
    // Time for a late payment to arrive, so that the unpaid cases prove more than a delay.
    this->run(1.0);
    EXPECT_FLOAT_EQ(this->cash(), c.paid ? 5.0f : 0.0f);
    EXPECT_EQ(this->cash_text(), format_cash(this->cash()));
  }
}

TYPED_TEST(TimedOffer, AnOfferLeftWaitingForAVideoIsPaidByTheNextVideoWatchedAnywhere) {
  // A slow network: the start-up's rewarded video arrives long after the first offer.
  this->start_app(every_switch(true), {.load_seconds = 120.0});
  this->run(2.0);
  this->open_shop();
  this->wait_for_offer();
  ASSERT_TRUE(this->click("AdOffer/Panel/Watch"));
  EXPECT_FALSE(this->ads().showing());
  this->run(1.0);
  EXPECT_FLOAT_EQ(this->cash(), 0.0f);

  // The limit of 200 seconds ends the loop if no video arrives; the test then fails at the steps
  // below and does not hang.
  while (!AdManager::held_ad(FullScreenAdKind::rewarded) && this->game().world().time() < 200.0)
    this->frame();
  const float energy = this->energy();
  ASSERT_TRUE(this->click("VideoRewards/Energy"));
  this->close_ad_as_a_player();
  // One video settles two rewards: 3 energy for the button tapped now and 5.00 cash for the offer
  // answered earlier.
  EXPECT_FLOAT_EQ(this->energy(), energy + 3.0f);
  EXPECT_FLOAT_EQ(this->cash(), 5.0f) << "the offer's reward was still waiting";
}

}  // namespace
}  // namespace sk::test
