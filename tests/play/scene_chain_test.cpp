// The whole chain of scenes from a fresh install, played through the buttons: splash, menu,
// the grocery's cut-scene into its shop, home, the electronics intro driven to its end into
// that shop, home, and then both shops straight from the menu.
#include "core/gameplay_manager.h"
#include "play/intro_player.h"
#include "scenes/main_menu.h"

namespace sk::test {
namespace {

class SceneChain : public IntroPlayer {
 protected:
  SceneChain() : IntroPlayer("Splash") {}

  std::vector<std::string> scenes_seen;
  /// Frames until `scene` runs; the seconds any loading screen was up on the way.
  double run_until_scene(const std::string& scene, double limit) {
    double loading = 0.0;
    for (double t = 0; t < limit && scene_name() != scene; t += kFrame) {
      if (loading_screen_up()) loading += kFrame;
      frame();
      if (scenes_seen.empty() || scenes_seen.back() != scene_name())
        scenes_seen.push_back(scene_name());
    }
    EXPECT_EQ(scene_name(), scene);
    run(0.1);
    return loading;
  }
  bool loading_screen_up() {
    for (const ObjectRef& root : world().roots(world().active_scene()))
      if (up_under(*root)) return true;
    return false;
  }
  static bool up_under(GameObject& o) {
    if (o.name() == "LoadingScreen" && o.active_in_hierarchy()) return true;
    for (const ObjectRef& child : o.children())
      if (up_under(*child)) return true;
    return false;
  }
  void choose(const char* shop) {
    ASSERT_TRUE(click("Canvas/MainMenuPanel/Play"));
    ASSERT_TRUE(click(std::string("Canvas/ModeSelectionPanel/") + shop));
  }
  template <Mode M>
  void go_home() {
    ASSERT_TRUE(click("HUD/Pause"));
    ASSERT_TRUE(click("HUD/PausePanel/Home"));
    EXPECT_GE(run_until_scene("MainMenu", 20.0), 5.0 - 1e-6);
  }
};

TEST_F(SceneChain, FromTheSplashThroughBothIntrosIntoBothShopsAndStraightInAfterwards) {
  const StoredKeys& grocery = keys_for(Mode::grocery);
  const StoredKeys& electronics = keys_for(Mode::electronics);
  EXPECT_GE(run_until_scene("MainMenu", 20.0), 8.0 - 1e-6) << "the splash's screen";

  // Grocery, first entry: 30 s of cut-scene, then the loading screen into the shop.
  choose("Grocery");
  EXPECT_GE(run_until_scene("GamePlay", 60.0), 5.0 - 1e-6);
  EXPECT_GE(world().time(), 8.0 + 30.0 + 5.0);
  EXPECT_EQ(store().get_int(grocery.intro_seen), 1);
  EXPECT_TRUE(GameplayManager<Mode::grocery>::instance);
  go_home<Mode::grocery>();

  // Electronics, first entry: the purchase intro, driven to its end, then the shop.
  choose("Electronics");
  run_until_scene("PurchaseScene", 20.0);
  EXPECT_EQ(store().get_int(electronics.intro_seen), 0);
  play_to_the_end();
  EXPECT_GE(run_until_scene("GpHandlerElec", 80.0), 5.0 - 1e-6);
  EXPECT_EQ(store().get_int(electronics.intro_seen), 1);
  go_home<Mode::electronics>();

  // Both intros done: each shop straight from the menu.
  const double before = world().time();
  choose("Grocery");
  run_until_scene("GamePlay", 20.0);
  EXPECT_LT(world().time() - before, 10.0) << "no cut-scene again";
  go_home<Mode::grocery>();
  choose("Electronics");
  run_until_scene("GpHandlerElec", 20.0);

  const std::vector<std::string> expected = {
      "Splash",        "MainMenu", "GamePlay", "MainMenu", "PurchaseScene",
      "GpHandlerElec", "MainMenu", "GamePlay", "MainMenu", "GpHandlerElec"};
  EXPECT_EQ(scenes_seen, expected);
}

}  // namespace
}  // namespace sk::test
