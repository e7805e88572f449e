#include "core/gameplay_manager.h"

#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/mode_names.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

/// A gameplay scene of one mode, with the manager at hand.
template <class Shop>
class GameplayScene : public ::testing::Test {
 protected:
  static constexpr Mode kMode = Shop::value;
  using Manager = GameplayManager<kMode>;
  const StoredKeys& keys = keys_for(kMode);

  Manager& open() {
    game.open_gameplay(kMode);
    game.run(0.1);
    Manager* m = Manager::instance.get();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  void pay(Manager& m, int times, float bill = 1.0f) {
    for (int i = 0; i < times; ++i) m.updatecash(bill);
  }
  static bool active(const ObjectRef& o) { return o && o->active_self(); }

  GameWorld game;
  Store& store = game.store();
};

using Shops = ::testing::Types<GroceryShop, ElectronicsShop>;
TYPED_TEST_SUITE(GameplayScene, Shops);

TYPED_TEST(GameplayScene, AFreshInstallShowsNoCashThreeEnergyLevelOneAndAnEmptyBar) {
  auto& m = this->open();
  EXPECT_EQ(m.Totalcash->text, "0.00");
  EXPECT_EQ(m.Energytext->text, "3");
  EXPECT_EQ(m.levelno->text, "1");
  EXPECT_FLOAT_EQ(m.FillProgress_bar->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(this->store.get_float(this->keys.TotalEnergy), 3.0f);
  EXPECT_EQ(this->store.get_int(this->keys.levelno), 1);
}

TYPED_TEST(GameplayScene, RestartingDuringTheGuideResetsLevelAndProgressButKeepsCashAndEnergy) {
  this->store.set_float(this->keys.Totalcash, 12.5f);
  this->store.set_float(this->keys.TotalEnergy, 4.5f);
  this->store.set_int(this->keys.levelno, 3);
  this->store.set_float(this->keys.progrescash, 0.5f);
  auto& m = this->open();
  EXPECT_EQ(m.Totalcash->text, "12.50");
  EXPECT_EQ(m.Energytext->text, "4.5");
  EXPECT_EQ(m.levelno->text, "1");
  EXPECT_FLOAT_EQ(m.FillProgress_bar->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(this->store.get_float(this->keys.progrescash), 0.0f);
}

TYPED_TEST(GameplayScene, AfterTheGuideTheStoredStateIsRestored) {
  finish_guide(this->store, this->kMode);
  this->store.set_int(this->keys.levelno, 3);
  this->store.set_float(this->keys.progrescash, 0.5f);
  this->store.set_float(this->keys.TotalEnergy, 6.0f);
  this->store.set_string(this->keys.shopopen, "true");
  auto& m = this->open();
  EXPECT_EQ(m.levelno->text, "3");
  EXPECT_FLOAT_EQ(m.FillProgress_bar->fill_amount(), 0.5f);
  EXPECT_EQ(m.Energytext->text, "6");
  EXPECT_TRUE(m.Shopopen);
  EXPECT_EQ(m.save_target.scene.name, profile_of(this->kMode).gameplay_scene);
  EXPECT_FALSE(m.save_target.save_file.empty());
}

TYPED_TEST(GameplayScene, ShelvesTwoToFourAnswerToTheirTagsOnlyOnceTheGuideIsOver) {
  auto& guided = this->open();
  EXPECT_EQ(guided.ShelfManagers[0]->game_object().tag(), "Shelf1");
  EXPECT_EQ(guided.ShelfManagers[1]->game_object().tag(), "Untagged");
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(m.ShelfManagers[static_cast<std::size_t>(i)]->game_object().tag(),
              "Shelf" + std::to_string(i + 1));
}

TYPED_TEST(GameplayScene, DuringTheGuideEachEntryGivesAFreshStarterBoxAndSavingIsOff) {
  auto& m = this->open();
  EXPECT_EQ(this->game.world().find_all_with_tag("canPickUp").size(), 1u);
  EXPECT_TRUE(this->active(m.Tutorialobj[0]));
  EXPECT_FALSE(this->active(m.saveSnapshotManager));
  EXPECT_FALSE(this->active(m.saveSnapshotComponent));
  EXPECT_TRUE(m.save_target.scene.name.empty()) << "no save target while the guide runs";
  this->open();
  EXPECT_EQ(this->game.world().find_all_with_tag("canPickUp").size(), 1u);
}

TYPED_TEST(GameplayScene, AfterTheGuideNoStarterBoxAndTheGuideIsHidden) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  EXPECT_TRUE(this->game.world().find_all_with_tag("canPickUp").empty());
  EXPECT_FALSE(this->active(m.mainparent_tutorail));
  EXPECT_FALSE(this->active(m.Tutorialobj[0]));
}

TYPED_TEST(GameplayScene, TenPaymentsRaiseTheLevelAndNeverLeaveTheBarFull) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  this->pay(m, 9, 2.5f);
  EXPECT_NEAR(m.FillProgress_bar->fill_amount(), 0.9f, 1e-5f);
  EXPECT_EQ(m.levelno->text, "1");
  this->pay(m, 1, 2.5f);
  EXPECT_EQ(m.levelno->text, "2");
  EXPECT_EQ(this->store.get_int(this->keys.levelno), 2);
  EXPECT_FLOAT_EQ(m.FillProgress_bar->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(this->store.get_float(this->keys.progrescash), 0.0f);
  EXPECT_EQ(m.Totalcash->text, "25.00");
  this->pay(m, 20, 2.5f);
  EXPECT_EQ(m.levelno->text, "4") << "tenths are counted whole, level after level";
}

TYPED_TEST(GameplayScene, DuringTheGuideTheThirdPaymentShowsTheBonusPanel) {
  auto& m = this->open();
  this->pay(m, 2);
  EXPECT_FALSE(this->active(m.bouns_given));
  this->pay(m, 1);
  EXPECT_TRUE(this->active(m.bouns_given));
}

TYPED_TEST(GameplayScene, AfterTheGuideThereIsNoBonusPanel) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  this->pay(m, 3);
  EXPECT_FALSE(this->active(m.bouns_given));
}

TYPED_TEST(GameplayScene, TheRatingPanelIsOfferedAtFourAndNineTenthsWhileRateUsReadsNo) {
  for (const bool guide_over : {false, true}) {
    SCOPED_TRACE(guide_over ? "after the guide" : "during the guide");
    if (guide_over) finish_guide(this->store, this->kMode);
    auto& m = this->open();
    std::vector<int> offered;
    for (int payment = 1; payment <= 10; ++payment) {
      m.ratePanel->set_active(false);
      m.updatecash(1.0f);
      if (this->active(m.ratePanel)) offered.push_back(payment);
    }
    EXPECT_EQ(offered, (std::vector<int>{4, 9}));
  }
}

TYPED_TEST(GameplayScene, RatingInEitherModeStopsTheOfferInBoth) {
  // "RateUs" is one key for both modes: a "Yes" written by one mode silences the other.
  this->store.set_string(keys_for(Mode::grocery).RateUs, "Yes");
  auto& m = this->open();
  this->pay(m, 4);
  EXPECT_FALSE(this->active(m.ratePanel));
}

TYPED_TEST(GameplayScene, AMissingRatingPanelIsSkipped) {
  auto& m = this->open();
  m.ratePanel = {};
  this->pay(m, 4);
  EXPECT_NEAR(m.FillProgress_bar->fill_amount(), 0.4f, 1e-5f) << "the payment still counts";
}

TYPED_TEST(GameplayScene, TheGuideEndOpensTheShopTurnsSavingOnAndFreesTheShelves) {
  auto& m = this->open();
  m.Aftertoturail();
  EXPECT_TRUE(this->active(m.saveSnapshotManager));
  EXPECT_TRUE(this->active(m.saveSnapshotComponent));
  EXPECT_FALSE(this->active(m.mainparent_tutorail));
  EXPECT_EQ(m.ShelfManagers[3]->game_object().tag(), "Shelf4");
  EXPECT_EQ(this->store.get_string(this->keys.shopopen), "true");
  EXPECT_EQ(m.save_target.scene.name, profile_of(this->kMode).gameplay_scene);
}

TYPED_TEST(GameplayScene, UpdateObjectiveShowsThatObjectiveAndIgnoresOneThatDoesNotExist) {
  auto& m = this->open();
  m.UpdateObjective(2);
  EXPECT_EQ(m.Objecttxt_->text, m.objectives[2]);
  m.UpdateObjective(99);
  EXPECT_EQ(m.Objecttxt_->text, m.objectives[2]);
}

TYPED_TEST(GameplayScene, EnteringWithTheCounterKeyAtOnePlacesThePlayerAtTheCounter) {
  finish_guide(this->store, this->kMode);
  this->store.set_int(this->keys.checkInCounter, 1);
  auto& m = this->open();
  EXPECT_FALSE(this->active(m.fpsplayer));
  EXPECT_TRUE(this->active(m.CashCouner_Player));
  EXPECT_TRUE(this->active(m.LeaveCounter_button));
  EXPECT_NEAR(glm::distance(m.fpsplayer->position(), m.fpscashcounter_position->position()), 0.0f,
              1e-5f);
}

TEST(GameplayModes, TheGroceryCounterKeyDoesNotLeakIntoTheElectronicsMode) {
  GameWorld game;
  finish_guide(game.store(), Mode::grocery);
  game.store().set_int(keys_for(Mode::grocery).checkInCounter, 1);
  game.open_gameplay(Mode::electronics);
  game.run(0.1);
  GpManager& m = *GpManager::instance;
  EXPECT_TRUE(m.fpsplayer->active_self());
  EXPECT_FALSE(m.CashCouner_Player->active_self());
}

TEST(GameplayModes, TheElectronicsGuideKeepsTheShopClosedAtEveryEntry) {
  GameWorld game;
  game.store().set_string(keys_for(Mode::electronics).shopopen, "true");
  game.open_gameplay(Mode::electronics);
  EXPECT_EQ(game.store().get_string(keys_for(Mode::electronics).shopopen), "false");
  game.open_gameplay(Mode::grocery);
  EXPECT_FALSE(game.store().has_key(keys_for(Mode::grocery).shopopen))
      << "the grocery shop key is first written when its guide ends";
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

TYPED_TEST(GameplayScene, TheLeaveButtonOfTheSharedHudTakesThePlayerFromTheCounter) {
  finish_guide(this->store, this->kMode);
  this->store.set_int(this->keys.checkInCounter, 1);
  auto& m = this->open();
  ASSERT_TRUE(this->active(m.LeaveCounter_button));
  EXPECT_TRUE(m.LeaveCounter_button->template get_component<Button>()->click());
  EXPECT_TRUE(this->active(m.fpsplayer));
  EXPECT_FALSE(this->active(m.LeaveCounter_button));
  EXPECT_EQ(this->store.get_int(this->keys.checkInCounter), 0);
}

}  // namespace
}  // namespace sk::test
