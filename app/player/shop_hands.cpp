/*
 * Carries out the shop chores for the played tests as a person would: walk up to a thing, look at
 * it until the view ray marks it, then press a key or tap. Sight finds objects and reports state,
 * the walker moves the body, and the player supplies fingers, time and the stuck report. Most
 * chores first name their step, so that a failure says what was under way, and go through the same
 * walk-and-look helpers. Where a chore has a result to confirm, it waits for that in the scene
 * with a time limit and gets stuck when it never comes.
 */
#include "app/player/shop_hands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/ui/slider.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk::player {
namespace {
constexpr const char* kPlaceKey = "HUD/Place";
constexpr const char* kThrowKey = "HUD/Throw";
constexpr const char* kPickUpKey = "HUD/PickUp";
/// How long a customer walking through the view may hide what the player looks at.
constexpr int kLooksBeforeStuck = 40;
// Game seconds between looks. With 40 looks this gives a blocked view about ten seconds, plus one
// frame per look.
constexpr double kLookAgainAfter = 0.25;

// Drops the height, so the second component is the world's z. Distances and directions on the
// floor are measured this way.
glm::vec2 flat(glm::vec3 p) {
  return {p.x, p.z};
}

}  // namespace

template <Mode M>
ShopHands<M>::ShopHands(Player& player, ShopSight<M>& sight) : player_(player), sight_(sight) {}

// Builds the walker and the floor map for the current scene. A second call replaces the walker, so
// a reference from `walker()` must not be kept across it.
template <Mode M>
void ShopHands<M>::enter() {
  walker_ = std::make_unique<Walker>(player_, sight_.walker(), sight_.eye());
  floor_ = FloorMap::of(player_.world(), &sight_.walker());
}

template <Mode M>
Walker& ShopHands<M>::walker() {
  if (!walker_) enter();
  return *walker_;
}

// Tries twelve directions around the target at the given distance and returns the first free spot,
// at height 0. Without `side` it starts from the direction the player already stands in, which
// keeps the walk short. It reads `floor_` as it is, so the map must be fresh.
template <Mode M>
glm::vec3 ShopHands<M>::stand_near(const GameObject& target, float distance,
                                   std::optional<glm::vec3> side) {
  const glm::vec3 c = ShopSight<M>::centre(target);
  glm::vec2 towards = side ? flat(*side) : flat(walker().position()) - flat(c);
  // Standing right on the target leaves no direction, and normalizing a zero vector would give
  // NaN.
  if (glm::length(towards) < 1e-3f) towards = {0.0f, -1.0f};
  towards = glm::normalize(towards);
  // The side asked for first, then turning round the target both ways.
  for (int k = 0; k < 12; ++k) {
    // The angles run 0, 30, -30, 60, -60 and so on: k = 3 gives (3 + 1) / 2 = 2 steps, so +60
    // degrees, and k = 11 ends at 180, the far side.
    const float angle =
        glm::radians(30.0f * static_cast<float>((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f));
    const glm::vec2 d{towards.x * std::cos(angle) - towards.y * std::sin(angle),
                      towards.x * std::sin(angle) + towards.y * std::cos(angle)};
    const glm::vec2 spot = flat(c) + d * distance;
    if (floor_.free(spot)) return {spot.x, 0.0f, spot.y};
  }
  player_.stuck(fmt::format("no free floor to stand on next to '{}'", target.name()));
}

// False only when the target stops being shown, which the caller may accept; a target that stays
// shown but is never marked ends in stuck. It turns the view again on each look, so a target that
// moves is followed.
template <Mode M>
bool ShopHands<M>::look_until_marked(const GameObject& target, std::string_view what) {
  for (int look = 0; look < kLooksBeforeStuck; ++look) {
    if (!target.active_in_hierarchy()) return false;
    walker().look_at(ShopSight<M>::centre(target));
    player_.frame();  // the view ray looks once per frame
    if (ShopSight<M>::highlighted(target)) return true;
    // Someone walks through the view, or a customer stands in it: wait and look again.
    player_.run(kLookAgainAfter);
  }
  // What the player sees in the middle of the view instead.
  const GameObject& eye = sight_.eye();
  const auto hit = PhysicsScene::of(player_.world()).raycast(eye.position(), eye.forward(), 50.0f);
  const GameObject* seen = hit ? hit->collider.get() : nullptr;
  player_.stuck(
      fmt::format("the view ray never marks {} from ({:.2f}, {:.2f}, {:.2f}); it meets {}", what,
                  eye.position().x, eye.position().y, eye.position().z,
                  seen != nullptr ? fmt::format("'{}' {:.2f} away", seen->name(), hit->distance)
                                  : std::string("nothing")));
}

template <Mode M>
bool ShopHands<M>::go_and_look(const GameObject& target, float distance, std::string_view what,
                               std::optional<glm::vec3> side) {
  walk_near(target, distance, what, side);
  return look_until_marked(target, what);
}

template <Mode M>
void ShopHands<M>::walk_near(const GameObject& target, float distance, std::string_view what,
                             std::optional<glm::vec3> side) {
  // Boxes come and go: the floor is looked at again before each walk.
  floor_ = FloorMap::of(player_.world(), &sight_.walker());
  // Must come after the map is rebuilt, or a spot could be chosen where a box has since been put
  // down.
  const glm::vec3 spot = stand_near(target, distance, side);
  walker().walk_to(spot, floor_, what);
}

// For targets that have no reason to vanish: here going out of sight is a failure, while
// `go_and_look` leaves that to its caller.
template <Mode M>
void ShopHands<M>::look_or_stuck(const GameObject& target, float distance, std::string_view what,
                                 std::optional<glm::vec3> side) {
  if (!go_and_look(target, distance, what, side))
    player_.stuck(fmt::format("{} went out of sight", what));
}

// The camera must already show the object's centre on the screen, so the callers look at it first.
template <Mode M>
void ShopHands<M>::tap(const GameObject& object, std::string_view what) {
  player_.tap_point(sight_.ray_camera(), ShopSight<M>::centre(object), what);
}

template <Mode M>
DeliveryBoxT<M>& ShopHands<M>::pick_up_nearest_box() {
  player_.set_step("picking up a box");
  std::vector<Box*> boxes = sight_.boxes_standing();
  if (boxes.empty()) player_.stuck("a box on the floor");
  const glm::vec2 at = flat(walker().position());
  // Boxes as far as each other are taken in the scene's order, on every build.
  std::stable_sort(boxes.begin(), boxes.end(), [&](const Box* a, const Box* b) {
    // Compares floor distance only, so boxes at different heights over the same spot count as
    // equally far.
    return glm::distance(flat(a->game_object().position()), at) <
           glm::distance(flat(b->game_object().position()), at);
  });
  Box& box = *boxes.front();
  look_or_stuck(box.game_object(), kReach, "the box");
  player_.wait_for([&] { return player_.reachable(kPickUpKey); }, 2.0, "the pick-up key");
  player_.press_key(kPickUpKey);
  Box* held = sight_.held_box();
  if (held == nullptr) player_.stuck("the box in the player's hands after the pick-up key");
  return *held;
}

// Does nothing in grocery mode, with empty hands, or when the lid is already open, so it can be
// called before any filling.
template <Mode M>
void ShopHands<M>::open_lid() {
  if constexpr (M == Mode::electronics) {
    Box* box = sight_.held_box();
    if (box == nullptr || box->is_open) return;
    player_.set_step("opening the box");
    player_.click("HUD/OpenBox");
    player_.wait_for([&] { return box->is_open; }, 1.0, "the box's lid to open");
  }
}

// Presses the place key until the box is empty or the shelf is full. The result counts presses
// after which the shelf held more than before.
template <Mode M>
int ShopHands<M>::fill_shelf(Shelf& shelf) {
  player_.set_step(fmt::format("filling {}", shelf.game_object().name()));
  Box* box = sight_.held_box();
  if (box == nullptr) player_.stuck("a box in hand to fill the shelf from");
  const glm::vec3 front = -shelf.game_object().forward();
  // Half the shelf's collider depth is added to the reach, so a deep shelf is not approached too
  // closely: a depth of 0.8 adds 0.4. Without a box collider 0.25 is used.
  const float depth = [&] {
    const auto* c = shelf.game_object().template get_component<BoxCollider>();
    return c != nullptr ? c->size.z * 0.5f : 0.25f;
  }();
  look_or_stuck(shelf.game_object(), kShelfReach + depth, shelf.game_object().name(), front);
  int placed = 0;
  int tries = 0;
  while (ShopSight<M>::items_in(*box) > 0 && ShopSight<M>::room_on(shelf) > 0) {
    // Passes that only wait for the view count too, so the loop ends even when the key never comes
    // back.
    if (++tries > 60)
      player_.stuck(fmt::format("the place key moves no item onto {}", shelf.game_object().name()));
    if (!player_.reachable(kPlaceKey)) {
      // A customer passing between hides the shelf for a moment.
      player_.run(kLookAgainAfter);
      look_until_marked(shelf.game_object(), shelf.game_object().name());
      continue;
    }
    const int before = shelf.item_count;
    player_.press_key(kPlaceKey);
    player_.run(0.1);
    if (shelf.item_count > before) ++placed;
  }
  // The last item is still on its way onto the shelf.
  player_.run(1.0);
  return placed;
}

// One press, with no check that an item moved; the caller judges the outcome.
template <Mode M>
void ShopHands<M>::press_place(Shelf& shelf) {
  if (!player_.reachable(kPlaceKey))
    look_until_marked(shelf.game_object(), shelf.game_object().name());
  player_.wait_for([&] { return player_.reachable(kPlaceKey); }, 5.0, "the place key");
  player_.press_key(kPlaceKey);
}

template <Mode M>
void ShopHands<M>::throw_into_bin() {
  player_.set_step("throwing the empty box away");
  GameObject& bin = player_.require("WasteBin");
  look_or_stuck(bin, kReach + 0.4f, "the waste bin");
  player_.wait_for([&] { return player_.reachable(kThrowKey); }, 2.0, "the throw key");
  // Taken before the press, while the box is still in hand. The reference turns empty once the
  // object is gone, and the wait below relies on that.
  const ObjectRef box = sight_.held_box() != nullptr ? sight_.held_box()->object() : ObjectRef{};
  player_.press_key(kThrowKey);
  player_.wait_for([&] { return !box; }, 3.0, "the thrown box to be gone into the bin");
}

// Returns the price the slider ended on, or nothing when the label vanished before it could be
// tapped.
template <Mode M>
std::optional<float> ShopHands<M>::set_price(Shelf& shelf, float markup) {
  player_.set_step(fmt::format("pricing {}", shelf.game_object().name()));
  GameObject* label = shelf.price_label.get();
  if (label == nullptr || !label->active_in_hierarchy())
    player_.stuck(fmt::format("the price label of {}", shelf.game_object().name()));
  // The last item may go with a customer on the way, and the label with it.
  if (!go_and_look(*label, kShelfReach, "the price label", -shelf.game_object().forward()))
    return std::nullopt;
  tap(*label, "the price label");
  player_.wait_for([&] { return player_.shown("PricePanel"); }, 1.0, "the price panel");
  Slider& slider = *player_.require("PricePanel/Slider").get_component<Slider>();
  const float market =
      Player::amount_in(player_.require("PricePanel/Market").get_component<Text>()->text);
  if (market <= 0.0f) player_.stuck("a market price on the price panel");
  // A market price of 2.00 with markup 1.25 asks for 2.50; a slider that ends at 2.40 gives 2.40.
  float price = std::clamp(market * markup, slider.min_value(), slider.max_value());
  // A move the slider does not notice changes nothing: set it a little apart then.
  if (std::abs(price - slider.value()) < 1e-4f) price = std::min(slider.max_value(), price + 0.05f);
  player_.drag_slider("PricePanel/Slider", price);
  // Read back from the slider, since the drag may not land exactly on the wanted price.
  const float set = slider.value();
  player_.click("PricePanel/Close");
  if (player_.shown("PricePanel")) player_.stuck("the price panel to close");
  return set;
}

// Returns right after the tap without waiting for the sign to change.
template <Mode M>
void ShopHands<M>::tap_sign() {
  player_.set_step("turning the sign");
  GameObject& sign = player_.require("OpenSign");
  look_or_stuck(sign, kReach + 0.2f, "the open sign");
  tap(sign, "the open sign");
}

template <Mode M>
void ShopHands<M>::take_counter() {
  player_.set_step("taking the counter");
  GameObject& till = sight_.counter().game_object();
  look_or_stuck(till, kReach, "the counter");
  tap(till, "the counter");
  player_.wait_for([&] { return sight_.at_counter(); }, 1.0, "the counter view after a tap");
}

template <Mode M>
void ShopHands<M>::leave_counter() {
  player_.set_step("leaving the counter");
  player_.click("HUD/LeaveCounter");
  player_.wait_for([&] { return !sight_.at_counter(); }, 1.0, "the walk back from the counter");
  // The map from before the counter may be out of date by now.
  floor_ = FloorMap::of(player_.world(), &sight_.walker());
}

// `choice` is the name of a button directly under the pause panel, and also goes into the step's
// text. Panels in the way are cleared first, since they could cover the pause button.
template <Mode M>
void ShopHands<M>::pause_and(std::string_view choice) {
  player_.set_step(fmt::format("pause, then {}", choice));
  player_.clear_screen();
  player_.click("HUD/Pause");
  player_.wait_for([&] { return player_.shown("HUD/PausePanel"); }, 1.0, "the pause panel");
  player_.click(fmt::format("HUD/PausePanel/{}", choice));
}

// The member templates are defined in this source file, so each mode in use must be instantiated
// here or linking fails.
template class ShopHands<Mode::grocery>;
template class ShopHands<Mode::electronics>;

}  // namespace sk::player
