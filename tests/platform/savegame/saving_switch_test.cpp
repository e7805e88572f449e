/*
 * Checks the cases in which saving is off: an inactive manager, a manager that was inactive when
 * its scene opened, and a world with no save folder. A skipped save counts as a success, and the
 * report's saving_off flag tells it from a real one.
 */
#include <gtest/gtest.h>

#include "platform/runtime/save_file.h"
#include "platform/savegame/savegame_components.h"
#include "platform/services/log.h"
#include "shop_fixture.h"

namespace sk::test {
namespace {

TEST_F(Shop, AnInactiveManagerSavesNothing) {
  open();
  deliver({1, 0, 0}, "Apple", 2);
  find("Saving").set_active(false);
  auto saved = save();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved.value().saving_off);
  EXPECT_FALSE(std::filesystem::exists(database_file())) << "nothing was saved, so none was made";
}

TEST_F(Shop, AManagerOffAsTheSceneOpensRestoresNothingEvenWhenTurnedOnLater) {
  open();
  deliver({1, 0, 0}, "Apple", 2);
  ASSERT_TRUE(save());
  // Gives the guide scene a snapshot with a crate in it; without one, finding no crates would
  // prove nothing.
  write_snapshot(snapshot_name("GuideShop"), read_snapshot(snapshot_name()).value_or(""));

  new_run();
  open("GuideShop");
  EXPECT_TRUE(crates().empty()) << "nothing is restored while the guide runs";
  // The end of the guide turns saving on in the middle of the scene.
  find("Saving").set_active(true);
  // Gives the newly active manager a frame in which it could restore, before checking that it did
  // not.
  world().tick(1.0 / 60.0);
  EXPECT_TRUE(crates().empty());
  auto saved = save();
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_FALSE(saved.value().saving_off);
}

TEST(SaveGameWithoutAFolder, SavesAndRestoresNothing) {
  TempDirContent content{
      {"scenes/Shop.json",
       R"({"objects": [{"name": "Saving", "components": [{"type": "SaveGameManager"}]}]})"}};
  // Built by hand instead of with the Shop fixture, which would install a SaveGame with a folder.
  World world;
  register_savegame_components(world.registry());
  world.scenes().set_content_root(content.root());
  ASSERT_TRUE(world.scenes().load("Shop"));
  world.tick(1.0 / 60.0);
  const SceneInfo scene = world.scenes().scene_at(0);
  auto& manager = *world.find("Saving")->get_component<SaveGameManager>();
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    auto saved = manager.save(scene, save_file_name_for(scene));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved.value().saving_off);
  }
  EXPECT_EQ(log.count("no save folder"), 1) << "said once, not at every pause";
}

}  // namespace
}  // namespace sk::test
