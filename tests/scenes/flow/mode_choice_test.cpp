// Choosing a shop in the main menu: the grocery intro cut-scene on the first entry, the
// electronics intro scene until it has been completed, and straight in afterwards.
#include <gtest/gtest.h>

#include "core/gameplay_manager.h"
#include "platform/services/log.h"
#include "scene_flow_player.h"

namespace sk {
namespace {

class ModeChoice : public test::SceneFlowPlayer {
 protected:
  /// From the main panel to the mode panel, then the shop's button.
  void choose(const char* shop) {
    ASSERT_TRUE(tap("Canvas/MainMenuPanel/Play"));
    ASSERT_TRUE(shown("Canvas/ModeSelectionPanel"));
    ASSERT_FALSE(shown("Canvas/MainMenuPanel"));
    ASSERT_TRUE(tap(std::string("Canvas/ModeSelectionPanel/") + shop));
  }
  /// Runs until the loading screen comes up; the seconds it took.
  double run_until_loading_screen(double limit) {
    const double from = world().time();
    while (!loading_screen_up() && world().time() - from < limit) frame();
    return world().time() - from;
  }
  /// Runs the loading screen through; the seconds it stayed up before the scene changed.
  double seconds_of_loading_screen(std::string_view next) {
    double up = 0.0;
    while (scene() != next && world().time() < 600.0) {
      EXPECT_TRUE(loading_screen_up());
      frame();
      up += kFrame;
    }
    return up;
  }
};

TEST_F(ModeChoice,
       TheFirstGroceryEntryPlaysTheCutSceneThenLoadsTheShopAndLaterEntriesGoStraightIn) {
  open("MainMenu");
  MainMenuManager& manager = menu();
  const ObjectRef cutscene = manager.cut_scene;
  const ObjectRef camera = manager.menu_camera;
  choose("Grocery");
  EXPECT_EQ(MainMenuManager::current_mode, 1);
  EXPECT_FALSE(shown("Canvas/ModeSelectionPanel"));
  EXPECT_TRUE(shown(cutscene));
  EXPECT_FALSE(shown(camera));

  // The frame of the tap on the shop's button is the cut-scene's first.
  const double cutscene_seconds = kFrame + run_until_loading_screen(40.0);
  EXPECT_GE(cutscene_seconds, 30.0 - kTimeSlack);
  EXPECT_LT(cutscene_seconds, 30.0 + 2 * kFrame);
  EXPECT_EQ(store.get_int(grocery_keys().intro_seen), 1) << "set as the load starts";
  EXPECT_FALSE(shown(cutscene));
  EXPECT_TRUE(shown(camera));

  EXPECT_GE(seconds_of_loading_screen("GamePlay"), 5.0 - kTimeSlack);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_TRUE(GameplayManager<Mode::grocery>::instance);

  // Home again: the menu as authored, and the grocery without its intro.
  open("MainMenu");
  EXPECT_TRUE(shown("Canvas/MainMenuPanel"));
  EXPECT_FALSE(shown("Canvas/ModeSelectionPanel"));
  choose("Grocery");
  EXPECT_TRUE(loading_screen_up()) << "straight to the loading screen";
  EXPECT_FALSE(shown(menu().cut_scene));
  EXPECT_GE(seconds_of_loading_screen("GamePlay"), 5.0 - kTimeSlack);
  EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(ModeChoice, QuittingDuringTheCutSceneLeavesTheIntroToPlayAgain) {
  open("MainMenu");
  choose("Grocery");
  run(20.0);
  ASSERT_TRUE(shown(menu().cut_scene));
  restart_app();
  EXPECT_EQ(store.get_int(grocery_keys().intro_seen), 0);

  open("MainMenu");
  choose("Grocery");
  EXPECT_TRUE(shown(menu().cut_scene));
  EXPECT_FALSE(loading_screen_up());
}

struct ElectronicsCase {
  const char* name;
  int intro_seen;
  const char* next;
};

TEST_F(ModeChoice, TheElectronicsButtonGoesToTheIntroSceneUntilItHasBeenCompleted) {
  const ElectronicsCase cases[] = {
      {"first entry", 0, "PurchaseScene"},
      {"intro completed", 1, "GpHandlerElec"},
  };
  for (const ElectronicsCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart_app();
    store.set_int(electronics_keys().intro_seen, c.intro_seen);
    MainMenuManager::current_mode = 1;  // the grocery chosen earlier in this run
    open("MainMenu");
    LogCapture log;
    choose("Electronics");
    EXPECT_EQ(MainMenuManager::current_mode, 0);
    EXPECT_TRUE(loading_screen_up());
    EXPECT_TRUE(shown("Canvas/ModeSelectionPanel")) << "the mode panel stays under the screen";

    if (scene_exists(c.next)) {
      EXPECT_GE(seconds_of_loading_screen(c.next), 5.0 - kTimeSlack);
      EXPECT_EQ(scene(), c.next);
    } else {
      // Its scene is still to come: the load is asked for by name, fails, and the menu stays.
      run(6.0);
      EXPECT_EQ(scene(), "MainMenu");
      EXPECT_TRUE(log.contains(fmt::format("'{}' could not be loaded", c.next)));
      EXPECT_FALSE(loading_screen_up());
    }
  }
}

}  // namespace
}  // namespace sk
