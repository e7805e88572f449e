/*
 * Drives the game from its opening scene through a list of shops, coming back to the main menu
 * after each. For each mode, play() picks the shop in the menu, and day() gets past any intro and
 * hands over to a Shopkeeper, which returns once the shop scene is left. Scenes reached are
 * appended to the shared run record in order. choose() needs the menu up, so each day ends by
 * waiting for it.
 */
#include "app/autopilot/scene_chain.h"

#include <fmt/format.h>

#include "app/autopilot/purchase_intro.h"
#include "app/autopilot/shopkeeper.h"
#include "core/gameplay_manager.h"

namespace sk::autopilot {
namespace {
constexpr const char* kMenu = "MainMenu";
constexpr const char* kPurchaseScene = "PurchaseScene";
}  // namespace

void SceneChain::wait_for_scene(const std::string& name, double limit, double settle) {
  player_.set_step(fmt::format("waiting for the scene {}", name));
  player_.wait_for(
      [&] {
        if (player_.scene_name() != name) return false;
        // The menus and the shops each have a loading screen of their own.
        for (const char* screen : {"Canvas/LoadingScreen", "HUD/LoadingScreen"})
          if (player_.shown(screen)) return false;
        return true;
      },
      limit, fmt::format("the scene {}", name));
  // A scene already last in the record isn't added again: if play() starts in the menu, its first
  // wait adds no second entry.
  if (record_.scenes.empty() || record_.scenes.back() != name) record_.scenes.push_back(name);
  player_.run(settle);  // the scene starts: saved objects come back, components start
}

void SceneChain::choose(Mode mode) {
  player_.set_step("choosing a shop in the main menu");
  player_.click("Canvas/MainMenuPanel/Play");
  player_.wait_for([&] { return player_.reachable("Canvas/ModeSelectionPanel/Grocery"); }, 2.0,
                   "the mode choice");
  player_.click(mode == Mode::grocery ? "Canvas/ModeSelectionPanel/Grocery"
                                      : "Canvas/ModeSelectionPanel/Electronics");
}

template <Mode M>
void SceneChain::day(ShopGoal goal) {
  ModeRecord& mode = record_.of(M);
  const std::string shop(profile_of(M).gameplay_scene);
  if constexpr (M == Mode::grocery) {
    // A first entry plays the cut-scene in the menu before the shop loads.
    player_.run(0.1);
    if (player_.shown("Cutscene")) {
      mode.intro_played = true;
      player_.set_step("the grocery's cut-scene");
    }
    // No settle time here: Shopkeeper::play runs the shop's first frame itself and looks round
    // right after it, before customers can take stock.
    wait_for_scene(shop, 60.0, 0.0);
  } else {
    player_.set_step("waiting for the electronics shop or its intro");
    player_.wait_for(
        [&] {
          const std::string now = player_.scene_name();
          return (now == kPurchaseScene || now == shop) && !player_.shown("Canvas/LoadingScreen");
        },
        20.0, "the electronics shop or its intro");
    if (player_.scene_name() == kPurchaseScene) {
      // Recorded by hand because the wait above accepts either scene and so bypasses
      // wait_for_scene, which does the recording.
      record_.scenes.push_back(kPurchaseScene);
      mode.intro_played = true;
      PurchaseIntro(player_).play();
      wait_for_scene(shop, 120.0, 0.0);
    } else {
      wait_for_scene(shop, 20.0, 0.0);
    }
  }
  Shopkeeper<M>(player_, audit_, mode).play(goal);
  wait_for_scene(kMenu, 30.0);
}

void SceneChain::play(const std::vector<Mode>& modes, ShopGoal goal) {
  record_.scenes.push_back(player_.scene_name());
  wait_for_scene(kMenu, 30.0);
  for (const Mode mode : modes) {
    choose(mode);
    // The mode is known only at run time, while day() takes it as a template argument.
    if (mode == Mode::grocery)
      day<Mode::grocery>(goal);
    else
      day<Mode::electronics>(goal);
  }
  player_.set_step("back at the main menu");
}

}  // namespace sk::autopilot
