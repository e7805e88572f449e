#pragma once
// The electronics intro "PurchaseScene" from a fresh install, with a player (the player library)
// who waits or taps skip, walks with the keys, drives the car with its on-screen buttons held at
// their rectangles and taps the panels' buttons. The player reads the scene to decide where to
// go, never changes it.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/player/player.h"
#include "common/game/game_world.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/mesh_renderer.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "scenes/purchase_intro.h"
#include "scenes/purchase_point.h"

namespace sk::test {

class IntroPlayer : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr const char* kCheckpoints = "PlayableGame/Checkpoints/";

  IntroPlayer() : IntroPlayer("PurchaseScene") {}
  /// A player whose game starts at `first_scene`.
  explicit IntroPlayer(const char* first_scene) { game_.load(first_scene); }

  /// The whole intro, the cheapest way: skip, drive, the talk, the shop and the first finish
  /// of each piece, then the closing cut-scene runs out.
  void play_to_the_end() {
    skip_opening();
    walk_to("CarDoor");
    drive_to("ShopParking");
    walk_to("ShopDoor");
    walk_to("Seller");
    ASSERT_TRUE(run_until([&] { return shown("Canvas/BuyShopPanel"); }, 15.0));
    ASSERT_TRUE(click("Canvas/BuyShopPanel/Buy"));
    walk_to("ShelfSpot");
    ASSERT_TRUE(click("Canvas/BuyShelfPanel/Finish0"));
    walk_to("CounterSpot");
    ASSERT_TRUE(click("Canvas/BuyCashCounterPanel/Finish0"));
    walk_to("LaptopSpot");
    ASSERT_TRUE(click("Canvas/BuyLaptopTablePanel/Finish0"));
    walk_to("ShopFloor");
  }

  /// Opens the intro again, as the main menu does while it has not been finished.
  void load_again() { game_.load("PurchaseScene"); }

  // ---- Time -------------------------------------------------------------------------------
  void frame() { player_.frame(); }
  void run(double seconds) { player_.run(seconds); }
  /// Steps frames until `done`, at most `seconds`; false when it never came.
  bool run_until(const std::function<bool()>& done, double seconds) {
    return player_.run_until(done, seconds);
  }

  // ---- Looking at the scene -----------------------------------------------------------------
  PurchaseIntro& intro() { return *PurchaseIntro::instance; }
  GameObject& object(const std::string& path) {
    ObjectRef found = world().find(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }
  GameObject& checkpoint(const std::string& name) { return object(kCheckpoints + name); }
  static bool shown(const ObjectRef& o) { return o && o->active_in_hierarchy(); }
  bool shown(const std::string& path) {
    // Inactive roots are not found by name, so look from the scene's roots.
    for (const ObjectRef& root : world().roots(world().active_scene())) {
      const std::size_t slash = path.find('/');
      if (root->name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return root->active_in_hierarchy();
      ObjectRef child = root->find_child(path.substr(slash + 1));
      return child && child->active_in_hierarchy();
    }
    ADD_FAILURE() << "no object " << path;
    return false;
  }
  std::string cash_shown() { return intro().dollars_text->text; }
  std::string scene_name() { return world().scenes().active().name; }
  int stored_intro_flag() { return store().get_int(keys_for(Mode::electronics).intro_seen); }
  static int purchase_sounds() {
    SoundBoard* board = SoundBoard::instance.get();
    return board != nullptr ? board->cash_payment_sound->play_count() : -1;
  }
  /// The main textures of every object under `root` drawn with `material`.
  static std::vector<std::string> textures_of(GameObject& root, const std::string& material) {
    std::vector<std::string> found;
    if (auto* r = root.get_component<MeshRenderer>(); r != nullptr && r->material.name == material)
      found.push_back(r->shared_material()->main_texture());
    for (const ObjectRef& child : root.children())
      for (std::string& t : textures_of(*child, material)) found.push_back(std::move(t));
    return found;
  }

  // ---- Acting ---------------------------------------------------------------------------------
  /// A tap on the scene's button at `path`, where the screen shows it; false when the button
  /// refused it (hidden, covered or taking no taps).
  bool click(const std::string& path) { return player_.tap_button(path); }

  /// From the start: waits out the skip delay and taps skip.
  void skip_opening() {
    run(PurchaseIntro::kSkipOfferedAfter + 0.05);
    ASSERT_TRUE(click("StartCutscene/Canvas/Skip"));
    ASSERT_TRUE(shown("PlayableGame"));
  }

  /// Walks the player with the keys until `checkpoint` has fired (it is gone).
  void walk_to(const std::string& name) {
    GameObject& target = checkpoint(name);
    ASSERT_TRUE(shown(intro().walking_player_controls)) << "the walker's controls are hidden";
    ASSERT_TRUE(target.active_in_hierarchy()) << name << " is not open yet";
    const bool reached = run_until(
        [&] {
          if (!target.active_in_hierarchy()) return true;
          steer_walker(target.position());
          return false;
        },
        60.0);
    release_all();
    ASSERT_TRUE(reached) << "never reached " << name;
  }
  /// Walks the player onto `place` (a point the player picks, not a checkpoint).
  void walk_onto(glm::vec3 place) {
    const bool reached = run_until(
        [&] {
          GameObject& walker = *intro().walking_player;
          glm::vec3 to = place - walker.position();
          to.y = 0.0f;
          if (glm::length(to) < 0.3f) return true;
          steer_walker(place);
          return false;
        },
        60.0);
    release_all();
    ASSERT_TRUE(reached);
  }

  /// Drives the car with its on-screen buttons until it is within `near` of `place` (a point
  /// the player picks, not a checkpoint); false when it never got there.
  bool drive_onto(glm::vec3 place, float near = 2.0f, double limit = 60.0) {
    const bool reached = run_until(
        [&] {
          GameObject& car = *intro().car_object;
          glm::vec3 to = place - car.position();
          to.y = 0.0f;
          if (glm::length(to) < near) return true;
          steer_car(to);
          return false;
        },
        limit);
    release_all();
    return reached;
  }

  /// Drives the car with its on-screen buttons until `checkpoint` has fired.
  void drive_to(const std::string& name) {
    GameObject& target = checkpoint(name);
    ASSERT_TRUE(shown(intro().car_controls)) << "the car's controls are hidden";
    const bool reached = run_until(
        [&] {
          if (!target.active_in_hierarchy()) return true;
          steer_car(target.position() - intro().car_object->position());
          return false;
        },
        60.0);
    release_all();
    ASSERT_TRUE(reached) << "never drove to " << name;
  }

  World& world() { return game_.world(); }
  Store& store() { return game_.store(); }
  player::Player& player() { return player_; }

 private:
  /// Holds the keys that take the walker towards `place`, in its own frame of reference.
  void steer_walker(glm::vec3 place) {
    GameObject& walker = *intro().walking_player;
    glm::vec3 to = place - walker.position();
    to.y = 0.0f;
    const float ahead = glm::dot(to, forward_of(walker.rotation()));
    const float right = glm::dot(to, right_of(walker.rotation()));
    constexpr float kNear = 0.1f;
    player_.hold(Key::w, ahead > kNear);
    player_.hold(Key::s, ahead < -kNear);
    player_.hold(Key::d, right > kNear);
    player_.hold(Key::a, right < -kNear);
  }
  /// Holds the car's buttons that take it along `to`: ahead, steering to the side it lies on.
  void steer_car(glm::vec3 to) {
    const glm::vec3 ahead = intro().car_object->forward();
    // Which side the place is on, and how far round: the car steers that way.
    const float side = ahead.z * to.x - ahead.x * to.z;
    const float along = ahead.x * to.x + ahead.z * to.z;
    const float angle = std::atan2(side, along);
    hold_button("Accelerate", true);
    hold_button("SteerRight", angle > 0.05f);
    hold_button("SteerLeft", angle < -0.05f);
  }
  /// Presses or lets go of the car's on-screen button `name` with a finger at its rectangle.
  void hold_button(const std::string& name, bool down) {
    player_.hold_key(std::string("PlayableGame/CarControls/") + name, down);
  }
  void release_all() {
    player_.release_all();
    frame();
  }

  GameWorld game_;
  player::Player player_{game_.world(), kFrame, 1};
};

}  // namespace sk::test
