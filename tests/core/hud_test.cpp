// The HUD follows the wallet: each payment moves the level bar one tenth, a full bar is the next
// level, and the bar's tenths bring the guide's bonus panel and the rating offer.
#include "core/hud.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/shops.h"
#include "core/gameplay_scene.h"

namespace sk::test {
namespace {

template <class Shop>
class HudScene : public GameplayScene<Shop> {};

TYPED_TEST_SUITE(HudScene, BothShops, ShopName);

TYPED_TEST(HudScene, TenPaymentsRaiseTheLevelAndNeverLeaveTheBarFull) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  this->pay(9, 2.5f);
  EXPECT_NEAR(this->hud(m).level_bar->fill_amount(), 0.9f, 1e-5f);
  EXPECT_EQ(this->hud(m).level_text->text, "1");
  this->pay(1, 2.5f);
  EXPECT_EQ(this->hud(m).level_text->text, "2");
  EXPECT_EQ(this->store.get_int(this->keys.level), 2);
  EXPECT_FLOAT_EQ(this->hud(m).level_bar->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(this->store.get_float(this->keys.level_progress), 0.0f);
  EXPECT_EQ(this->hud(m).cash_text->text, "25.00");
  this->pay(20, 2.5f);
  EXPECT_EQ(this->hud(m).level_text->text, "4") << "tenths are counted whole, level after level";
}

// A payment is seen as it is made: its amount shows beside the cash for a moment, and so does
// what an order takes.
TYPED_TEST(HudScene, EachChangeOfTheCashShowsBesideItForAMoment) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  Text& change = *this->hud(m).cash_change_text;
  EXPECT_FALSE(change.game_object().active_self()) << "nothing to show on arrival";
  this->pay(1, 4.62f);
  EXPECT_TRUE(change.game_object().active_self());
  EXPECT_EQ(change.text, "+4.62");
  this->game.run(1.5);
  Wallet(this->game.world(), this->kMode).pay_order(cents_of(2.5));
  EXPECT_EQ(change.text, "-2.50");
  this->game.run(1.5);
  EXPECT_TRUE(change.game_object().active_self()) << "the newer change keeps its own time";
  this->game.run(1.0);
  EXPECT_FALSE(change.game_object().active_self());
}

TYPED_TEST(HudScene, DuringTheGuideTheThirdPaymentShowsTheBonusPanel) {
  auto& m = this->open();
  this->pay(2);
  EXPECT_FALSE(this->active(this->hud(m).bonus_given));
  this->pay(1);
  EXPECT_TRUE(this->active(this->hud(m).bonus_given));
}

TYPED_TEST(HudScene, AfterTheGuideThereIsNoBonusPanel) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  this->pay(3);
  EXPECT_FALSE(this->active(this->hud(m).bonus_given));
}

TYPED_TEST(HudScene, TheRatingPanelIsOfferedAtFourAndNineTenthsAfterTheGuideWhileRateUsReadsNo) {
  for (const bool guide_over : {false, true}) {
    SCOPED_TRACE(guide_over ? "after the guide" : "during the guide");
    if (guide_over) finish_guide(this->store, this->kMode);
    auto& m = this->open();
    std::vector<int> offered;
    for (int payment = 1; payment <= 10; ++payment) {
      this->hud(m).rating_panel->set_active(false);
      this->pay(1);
      if (this->active(this->hud(m).rating_panel)) offered.push_back(payment);
    }
    EXPECT_EQ(offered, guide_over ? (std::vector<int>{4, 9}) : std::vector<int>{})
        << "no rating request interrupts the guide";
  }
}

TYPED_TEST(HudScene, RatingInEitherModeStopsTheOfferInBoth) {
  // "RateUs" is one key for both modes: a "Yes" written by one mode silences the other.
  finish_guide(this->store, this->kMode);
  this->store.set_string(keys_for(Mode::grocery).rated, "Yes");
  auto& m = this->open();
  this->pay(4);
  EXPECT_FALSE(this->active(this->hud(m).rating_panel));
}

TYPED_TEST(HudScene, AMissingRatingPanelIsSkipped) {
  auto& m = this->open();
  this->hud(m).rating_panel = {};
  this->pay(4);
  EXPECT_NEAR(this->hud(m).level_bar->fill_amount(), 0.4f, 1e-5f) << "the payment still counts";
}

}  // namespace
}  // namespace sk::test
