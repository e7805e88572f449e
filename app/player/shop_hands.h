#pragma once
// The player's moves on a shop floor: walking up to things and looking at them, taps where the
// camera shows them, the HUD's keys and buttons, boxes, shelves, the bin, prices, the sign, the
// counter and the pause menu. How a person acts; what to do next is the caller's choice.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/player/floor_map.h"
#include "app/player/player.h"
#include "app/player/shop_sight.h"
#include "app/player/walker.h"

namespace sk::player {

template <Mode M>
class ShopHands {
 public:
  using Shelf = ShelfManagerT<M>;
  using Box = DeliveryBoxT<M>;

  /// How far the player stands from what it uses.
  static constexpr float kReach = 1.8f;
  static constexpr float kShelfReach = 1.5f;

  ShopHands(Player& player, ShopSight<M>& sight);
  virtual ~ShopHands() = default;
  ShopHands(const ShopHands&) = delete;
  ShopHands& operator=(const ShopHands&) = delete;

  /// Finds its feet in the scene just opened: the walker and the floor.
  virtual void enter();
  ShopSight<M>& sight() { return sight_; }
  Player& player() { return player_; }

  // ---- Looking and tapping -------------------------------------------------------------
  /// Walks up to `target`, `distance` away on the free side nearest the player (or on the side
  /// `side` points to), and looks at its middle until the view ray marks it. False when the
  /// target went away meanwhile (a price label hides as its shelf empties).
  bool go_and_look(const GameObject& target, float distance, std::string_view what,
                   std::optional<glm::vec3> side = std::nullopt);
  /// Walks up to `target`, `distance` away as `go_and_look` does, without looking at it.
  void walk_near(const GameObject& target, float distance, std::string_view what,
                 std::optional<glm::vec3> side = std::nullopt);
  /// As `go_and_look`, stuck when the target went away.
  void look_or_stuck(const GameObject& target, float distance, std::string_view what,
                     std::optional<glm::vec3> side = std::nullopt);
  /// Taps `object` where the camera the taps go through shows it.
  void tap(const GameObject& object, std::string_view what);

  // ---- Stock ---------------------------------------------------------------------------
  /// Walks to the nearest standing box and picks it up; the box in hand.
  Box& pick_up_nearest_box();
  /// Electronics: opens the carried box with the lid button when it is closed.
  void open_lid();
  /// Stands before `shelf` and places items from the carried box until the shelf is full or
  /// the box is empty; the items placed.
  int fill_shelf(Shelf& shelf);
  /// Presses the place key once more, looking at `shelf` (the guide's check of an empty box).
  void press_place(Shelf& shelf);
  /// Walks to the waste bin and throws the carried box into it.
  void throw_into_bin();

  // ---- Prices, the sign, the counter ---------------------------------------------------------
  /// Opens the price panel from `shelf`'s label, reads the market price and drags the slider
  /// to `markup` times it (within the slider's range), then closes the panel. The price set;
  /// nothing when the label went away before the player got to it. A markup past the slider's
  /// end sets its end.
  std::optional<float> set_price(Shelf& shelf, float markup);
  void tap_sign();
  void take_counter();
  void leave_counter();
  /// The pause button, then `choice` ("Resume", "Restart", "Home") on the pause panel, once
  /// the screen is cleared.
  void pause_and(std::string_view choice);

  Walker& walker();
  const FloorMap& floor() const { return floor_; }

 private:
  glm::vec3 stand_near(const GameObject& target, float distance, std::optional<glm::vec3> side);
  bool look_until_marked(const GameObject& target, std::string_view what);

  Player& player_;
  ShopSight<M>& sight_;
  std::unique_ptr<Walker> walker_;
  FloorMap floor_;
};

extern template class ShopHands<Mode::grocery>;
extern template class ShopHands<Mode::electronics>;

}  // namespace sk::player
