#pragma once
// A gameplay scene of one mode with a player who walks, looks, presses the on-screen buttons
// and taps the screen where the current camera shows things.
#include <memory>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/sound_board.h"
#include "interaction/carrying.h"
#include "interaction/player_rig.h"
#include "interaction/touch_input.h"
#include "platform/actors/outline.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "platform/controls/input_service.h"
#include "platform/motion/look_rotation.h"
#include "platform/runtime/world.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk::test {

template <class ModeConstant>
class ShopPlayer : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  static constexpr double kFrame = 1.0 / 60.0;
  using Manager = GameplayManager<kMode>;
  using Hands = CarryingT<kMode>;
  using Touch = TouchInputT<kMode>;
  using Box = DeliveryBoxT<kMode>;
  using Shelf = ShelfManagerT<kMode>;

  /// Opens the mode's gameplay scene, during its guide or after it, and lets it start.
  Manager& open(bool guide_over) {
    if (guide_over) finish_guide(store(), kMode);
    game_->open_gameplay(kMode);
    game_->run(0.1);
    return manager();
  }
  /// Opens the scene after the guide with `items` of product 0 on shelf `index`, as an
  /// earlier run left them.
  Manager& open_with_stock(int index, int items) {
    open(true);
    const Shelf& s = shelf(index);
    store().set_int(s.count_key, items);
    store().set_string(s.product_key, product(0));
    return open(true);
  }

  /// Stands the walking player so that its camera is at `eye`, looking at `target`, and lets a
  /// frame pass so the view ray sees it.
  void look(glm::vec3 eye, glm::vec3 target) {
    GameObject& camera = *rig_of(manager()).walking_camera;
    GameObject& walker = *rig_of(manager()).walking_player;
    walker.set_rotation(glm::quat(1, 0, 0, 0));
    walker.set_position(eye - camera.local_position());
    camera.set_rotation(look_rotation(target - eye));
    frame();
  }
  /// Looks at the middle of `object`'s collider from `distance` units in front of its face on
  /// the -Z side, level with it.
  void look_from_front(GameObject& object, float distance) {
    const glm::vec3 c = centre(object);
    const float half_depth = object.get_component<BoxCollider>()->size.z * 0.5f;
    look(c - glm::vec3(0, 0, distance + half_depth), c);
  }

  /// Presses and releases the on-screen button `name` within one frame.
  virtual void press(const char* name) {
    ASSERT_TRUE(input().on_screen_button_down(name).ok()) << name;
    frame();
    ASSERT_TRUE(input().on_screen_button_up(name).ok()) << name;
    frame();
  }
  /// A touch on the screen where the ray camera shows `point`, lifted a frame later.
  void tap(glm::vec3 point, int finger = 0) {
    const glm::vec2 pixel = pixel_of(point);
    input().touch_began(finger, pixel);
    frame();
    input().touch_ended(finger, pixel);
    frame();
  }
  void tap(GameObject& object) { tap(centre(object)); }
  /// Where the camera taps are cast through shows `point`.
  glm::vec2 pixel_of(glm::vec3 point) {
    const ScreenPoint shown = touch().ray_camera->world_to_screen_point(point);
    EXPECT_TRUE(shown.in_front());
    const glm::vec2 screen = Screen::of(world()).size;
    EXPECT_TRUE(shown.pixel.x >= 0 && shown.pixel.y >= 0 && shown.pixel.x <= screen.x &&
                shown.pixel.y <= screen.y)
        << "off the screen";
    return shown.pixel;
  }

  /// A delivered box of product `index` holding `items` items at `at`, filled and ready.
  Box& delivered_box(int index, int items, glm::vec3 at = {1.5f, 0.5f, -2.0f}) {
    auto loaded = world().scenes().loader().load_template(product(index) + "Box");
    EXPECT_TRUE(loaded) << loaded.error();
    ObjectRef box = world().instantiate(loaded.value(), at, glm::quat(1, 0, 0, 0));
    box->get_component<Box>()->top_item_index = items - 1;
    game_->run(0.1);
    return *box->get_component<Box>();
  }
  /// The guide's starter box.
  Box& starter_box() {
    const auto boxes = world().find_all_with_tag("canPickUp");
    EXPECT_EQ(boxes.size(), 1u);
    return *boxes.front()->template get_component<Box>();
  }
  /// Looks at `box` from two units away and picks it up with the pick-up button.
  void pick_up(Box& box) {
    look_from_front(box.game_object(), 2.0f);
    press("PickUp");
    ASSERT_EQ(hands().held_object, box.object()) << "the box was not picked up";
  }

  /// The store's laptop with the collider and outline the view ray and taps need; the shipped
  /// store template does not give it one yet.
  GameObject& tappable_laptop() {
    GameObject& laptop = *world().find("OrderStore/Laptop");
    laptop.set_active(false);
    laptop.add_component<BoxCollider>().size = {0.5f, 0.3f, 0.4f};
    laptop.add_component<Outline>();
    laptop.set_active(true);
    return laptop;
  }

  /// Middle of the first collider of `object`, in the world.
  static glm::vec3 centre(const GameObject& object) {
    const auto* collider = object.get_component<Collider>();
    const glm::vec3 offset = collider != nullptr ? collider->center : glm::vec3(0.0f);
    return object.position() + object.rotation() * (offset * object.world_transform().scale);
  }
  static bool shown(const ObjectRef& o) { return o && o->active_in_hierarchy(); }
  static float outline(const ObjectRef& o) { return o->template get_component<Outline>()->width(); }
  static int plays(SoundBoard::Source source) {
    SoundBoard* board = SoundBoard::instance.get();
    return board != nullptr && (board->*source) ? (board->*source)->play_count() : -1;
  }
  static std::string product(int index) {
    return std::string(profile_of(kMode).products[static_cast<std::size_t>(index)]);
  }

  /// Forgets everything, the stored keys included, as a fresh install of the game.
  void fresh_install() {
    game_.reset();
    game_ = std::make_unique<GameWorld>();
  }
  void frame() { world().tick(kFrame); }
  void run(double seconds) { game_->run(seconds, kFrame); }
  Manager& manager() { return *Manager::instance; }
  Hands& hands() { return *rig_of(manager()).carrying; }
  Touch& touch() { return *rig_of(manager()).touch_input; }
  Shelf& shelf(int index) { return *shelves_of(manager())[static_cast<std::size_t>(index)]; }
  GameObject& camera() { return *rig_of(manager()).walking_camera; }
  InputSystem& input() { return input_of(world()); }
  World& world() { return game_->world(); }
  Store& store() { return game_->store(); }
  const StoredKeys& keys() const { return keys_for(kMode); }

 private:
  std::unique_ptr<GameWorld> game_ = std::make_unique<GameWorld>();
};

}  // namespace sk::test
