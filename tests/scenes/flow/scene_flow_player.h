#pragma once
// A player who starts the app and finds their way through the scenes before the shop: the
// splash, the menus and their panels, tapping the shipped buttons. The app can be quit and
// started again on the same store; ads are those of the fake network, all switched off.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/player/player.h"
#include "core/stored_keys.h"
#include "game/game_components.h"
#include "game/game_session.h"
#include "monetisation/ads_fixture.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "platform/services/web_browser.h"
#include "platform/store/memory_store.h"
#include "scenes/main_menu.h"
#include "scenes/web_pages.h"

namespace sk::test {

class SceneFlowPlayer : public AdsTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  /// The loading screen counts its seconds in 32-bit floats, which run a hair ahead.
  static constexpr double kTimeSlack = 1e-4;

  void SetUp() override {
    AdsTest::SetUp();
    set_web_browser(browser);
    set_web_page_addresses({});
    start_app();
  }
  void TearDown() override {
    player_.reset();
    world_.reset();
    set_web_browser(nullptr);
    set_web_page_addresses({});
    AdsTest::TearDown();
  }

  /// The app is killed and started again: only the store is kept.
  void restart_app() {
    player_.reset();
    world_.reset();
    AdsTest::TearDown();
    AdsTest::SetUp();
    start_app();
  }

  /// Loads a shipped scene at once, as the app does with its first scene.
  void open(std::string_view scene) {
    auto loaded = world().scenes().load(scene);
    ASSERT_TRUE(loaded) << loaded.error();
  }
  void frame() { world().tick(kFrame); }
  void run(double seconds) {
    const auto frames = static_cast<long>(seconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) frame();
  }
  /// Runs frames until `scene` runs or `limit` seconds have passed; the seconds it took.
  double run_until_scene(std::string_view scene, double limit = 60.0) {
    const double from = world().time();
    while (this->scene() != scene && world().time() - from < limit) frame();
    return world().time() - from;
  }

  /// A finger on the shipped button at `path` where the screen shows it (the player library);
  /// false when the button did not take the tap (hidden, covered, not interactable or not
  /// there).
  bool tap(std::string_view path) { return player_->tap_button(path); }

  std::string scene() const { return world_->scenes().active().name; }
  /// Whether the object at `path` of the running scene is shown.
  bool shown(std::string_view path) const {
    const ObjectRef object = world_->find(path);
    return object && object->active_in_hierarchy();
  }
  static bool shown(const ObjectRef& object) { return object && object->active_in_hierarchy(); }
  /// The loading screen of the menus, the splash and the start router.
  bool loading_screen_up() const { return shown("Canvas/LoadingScreen"); }
  MainMenuManager& menu() const {
    return *world_->find("MainMenuManager")->get_component<MainMenuManager>();
  }

  World& world() const { return *world_; }
  const StoredKeys& grocery_keys() const { return keys_for(Mode::grocery); }
  const StoredKeys& electronics_keys() const { return keys_for(Mode::electronics); }
  /// Whether the content ships a scene file of that name.
  bool scene_exists(std::string_view name) const {
    return std::filesystem::exists(world_->scenes().loader().scene_path(name));
  }

  MemoryStore store;
  std::shared_ptr<RecordingWebBrowser> browser = std::make_shared<RecordingWebBrowser>();

 private:
  void start_app() {
    // A new process: the chosen mode starts at 0 again.
    MainMenuManager::current_mode = 0;
    world_ = std::make_unique<World>();
    world_->set_store(&store);
    register_game_components(world_->registry());
    world_->scenes().set_content_root(resolve_content_dir(std::nullopt));
    player_ = std::make_unique<player::Player>(*world_, kFrame, 1);
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<player::Player> player_;
};

}  // namespace sk::test
