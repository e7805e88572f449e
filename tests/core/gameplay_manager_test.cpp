/*
 * Opens the shipped gameplay scenes over a prepared store and checks what the gameplay manager
 * makes of it: HUD texts, shelf tags, the starter box, saving and where the player stands. The
 * typed tests run once in each shop through the GameplayScene fixture, whose open() loads the
 * scene and runs it for 0.1 seconds. Stored state has to be set before open(), since the checks
 * are about what the manager does with it on entry. The GameplayModes tests build their own
 * GameWorld, because they look at how the two shops share one store.
 */
#include "core/gameplay_manager.h"

#include <gtest/gtest.h>

#include "common/shops.h"
#include "core/gameplay_scene.h"
#include "interaction/player_rig.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "scenes/scene_exits.h"
#include "stock/shelf_manager.h"

namespace sk::test {
namespace {

// The fixture comes from core/gameplay_scene.h and is registered here under its own name. A test
// file that needs another suite over the same scene derives its own fixture from it.
TYPED_TEST_SUITE(GameplayScene, BothShops, ShopName);

// Nothing is stored beforehand, so these are the manager's own starting values. The store is read
// as well as the HUD, to show that energy and level are there for later entries.
TYPED_TEST(GameplayScene, AFreshInstallShowsNoCashThreeEnergyLevelOneAndAnEmptyBar) {
  auto& m = this->open();
  EXPECT_EQ(this->hud(m).cash_text->text, "0.00");
  EXPECT_EQ(this->hud(m).energy_text->text, "3");
  EXPECT_EQ(this->hud(m).level_text->text, "1");
  EXPECT_FLOAT_EQ(this->hud(m).level_bar->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(this->store.get_float(this->keys.energy), 3.0f);
  EXPECT_EQ(this->store.get_int(this->keys.level), 1);
}

// finish_guide is not called, so this entry counts as a restart in the middle of the guide. Level
// 3 and the half-full bar are thrown away, in the store too, while 12.50 cash and 4.5 energy stay.
TYPED_TEST(GameplayScene, RestartingDuringTheGuideResetsLevelAndProgressButKeepsCashAndEnergy) {
  this->store.set_float(this->keys.cash, 12.5f);
  this->store.set_float(this->keys.energy, 4.5f);
  this->store.set_int(this->keys.level, 3);
  this->store.set_float(this->keys.level_progress, 0.5f);
  auto& m = this->open();
  EXPECT_EQ(this->hud(m).cash_text->text, "12.50");
  EXPECT_EQ(this->hud(m).energy_text->text, "4.5");
  EXPECT_EQ(this->hud(m).level_text->text, "1");
  EXPECT_FLOAT_EQ(this->hud(m).level_bar->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(this->store.get_float(this->keys.level_progress), 0.0f);
}

// The same stored level and progress as in the restart test, but with the guide finished they
// survive the entry. The save target is also filled in, with both a scene and a file.
TYPED_TEST(GameplayScene, AfterTheGuideTheStoredStateIsRestored) {
  finish_guide(this->store, this->kMode);
  this->store.set_int(this->keys.level, 3);
  this->store.set_float(this->keys.level_progress, 0.5f);
  this->store.set_float(this->keys.energy, 6.0f);
  this->store.set_string(this->keys.shop_open, "true");
  auto& m = this->open();
  EXPECT_EQ(this->hud(m).level_text->text, "3");
  EXPECT_FLOAT_EQ(this->hud(m).level_bar->fill_amount(), 0.5f);
  EXPECT_EQ(this->hud(m).energy_text->text, "6");
  EXPECT_TRUE(m.shop_open());
  EXPECT_EQ(exits_of(m).save_target.scene.name, profile_of(this->kMode).gameplay_scene);
  EXPECT_FALSE(exits_of(m).save_target.save_file.empty());
}

// A shelf still locked by the guide carries the tag "Untagged", so a search by tag does not find
// it. The second open() hands back the manager of the new scene, and the shelves are taken from
// that one.
TYPED_TEST(GameplayScene, ShelvesTwoToFourAnswerToTheirTagsOnlyOnceTheGuideIsOver) {
  auto& guided = this->open();
  EXPECT_EQ(shelves_of(guided)[0]->game_object().tag(), "Shelf1");
  EXPECT_EQ(shelves_of(guided)[1]->game_object().tag(), "Untagged");
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(shelves_of(m)[static_cast<std::size_t>(i)]->game_object().tag(),
              "Shelf" + std::to_string(i + 1));
}

TYPED_TEST(GameplayScene, DuringTheGuideEachEntryGivesAFreshStarterBoxAndSavingIsOff) {
  auto& m = this->open();
  EXPECT_EQ(this->game.world().find_all_with_tag("canPickUp").size(), 1u);
  EXPECT_TRUE(this->active(m.guide.pointers[0]));
  EXPECT_FALSE(this->active(m.save_manager_object));
  EXPECT_FALSE(this->active(m.saveable_object));
  EXPECT_TRUE(exits_of(m).save_target.scene.name.empty()) << "no save target while the guide runs";
  // Entering a second time must replace the starter box, not add another, so the count stays at
  // one.
  this->open();
  EXPECT_EQ(this->game.world().find_all_with_tag("canPickUp").size(), 1u);
}

TYPED_TEST(GameplayScene, AfterTheGuideNoStarterBoxAndTheGuideIsHidden) {
  finish_guide(this->store, this->kMode);
  auto& m = this->open();
  EXPECT_TRUE(this->game.world().find_all_with_tag("canPickUp").empty());
  EXPECT_FALSE(this->active(m.guide_root));
  EXPECT_FALSE(this->active(m.guide.pointers[0]));
}

// Here the guide ends while the scene is running, without a new entry, so end_guide() itself has
// to switch on the save objects, hide the guide, tag the shelves and store the open shop.
TYPED_TEST(GameplayScene, TheGuideEndOpensTheShopTurnsSavingOnAndFreesTheShelves) {
  auto& m = this->open();
  m.end_guide();
  EXPECT_TRUE(this->active(m.save_manager_object));
  EXPECT_TRUE(this->active(m.saveable_object));
  EXPECT_FALSE(this->active(m.guide_root));
  EXPECT_EQ(shelves_of(m)[3]->game_object().tag(), "Shelf4");
  EXPECT_EQ(this->store.get_string(this->keys.shop_open), "true");
  // Once the guide's delivery has come, the first save writes the gameplay scene.
  finish_guide(this->store, this->kMode);
  // Pausing is what brings the save about. The target was left empty during the guide and names
  // the gameplay scene from here on.
  exits_of(m).pause();
  EXPECT_EQ(exits_of(m).save_target.scene.name, profile_of(this->kMode).gameplay_scene);
}

// The walking player is switched off but still moved to the standing point at the counter, so its
// position is checked although it is not active.
TYPED_TEST(GameplayScene, EnteringWithTheCounterKeyAtOnePlacesThePlayerAtTheCounter) {
  finish_guide(this->store, this->kMode);
  this->store.set_int(this->keys.at_counter, 1);
  auto& m = this->open();
  EXPECT_FALSE(this->active(rig_of(m).walking_player));
  EXPECT_TRUE(this->active(rig_of(m).counter_player));
  EXPECT_TRUE(this->active(m.leave_counter_button));
  EXPECT_NEAR(glm::distance(rig_of(m).walking_player->position(),
                            rig_of(m).counter_standing_point->position()),
              0.0f, 1e-5f);
}

// Each shop has its own at_counter key. The grocery key is set to 1 and the electronics shop
// opened, where the player must be walking.
TEST(GameplayModes, TheGroceryCounterKeyDoesNotLeakIntoTheElectronicsMode) {
  GameWorld game;
  finish_guide(game.store(), Mode::grocery);
  game.store().set_int(keys_for(Mode::grocery).at_counter, 1);
  game.open_gameplay(Mode::electronics);
  game.run(0.1);
  GameplayManager<Mode::electronics>& m = *GameplayManager<Mode::electronics>::instance;
  EXPECT_TRUE(rig_of(m).walking_player->active_self());
  EXPECT_FALSE(rig_of(m).counter_player->active_self());
}

// The key is first set to "true", so the "false" read back can only come from the entry. It is
// checked without running a frame, which means that the opening itself writes it.
TEST(GameplayModes, TheElectronicsGuideKeepsTheShopClosedAtEveryEntry) {
  GameWorld game;
  game.store().set_string(keys_for(Mode::electronics).shop_open, "true");
  game.open_gameplay(Mode::electronics);
  EXPECT_EQ(game.store().get_string(keys_for(Mode::electronics).shop_open), "false");
  game.open_gameplay(Mode::grocery);
  // has_key tells a key that was never written from one that holds a value, which reading the
  // string might not.
  EXPECT_FALSE(game.store().has_key(keys_for(Mode::grocery).shop_open))
      << "the grocery shop key is first written when its guide ends";
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Presses the real button instead of calling the manager, so its wiring in the scene is covered
// too. The key must go back to 0, or the next entry would put the player at the counter again.
TYPED_TEST(GameplayScene, TheLeaveButtonOfTheSharedHudTakesThePlayerFromTheCounter) {
  finish_guide(this->store, this->kMode);
  this->store.set_int(this->keys.at_counter, 1);
  auto& m = this->open();
  ASSERT_TRUE(this->active(m.leave_counter_button));
  EXPECT_TRUE(m.leave_counter_button->template get_component<Button>()->click());
  EXPECT_TRUE(this->active(rig_of(m).walking_player));
  EXPECT_FALSE(this->active(m.leave_counter_button));
  EXPECT_EQ(this->store.get_int(this->keys.at_counter), 0);
}

}  // namespace
}  // namespace sk::test
