#pragma once
// What the player sees of a gameplay scene: the HUD, the shelves and what they hold, the boxes
// on the floor, the counter and its customer, the laptop's store. Read only.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/player/player.h"
#include "core/guide_steps.h"
#include "core/mode.h"
#include "core/money.h"
#include "stock/staff_roster.h"

namespace sk {
class Camera;
template <Mode M>
class GameplayManager;
template <Mode M>
class ShelfManagerT;
template <Mode M>
class DeliveryBoxT;
template <Mode M>
class CashCounterT;
template <Mode M>
class OrderStoreT;
template <Mode M>
class PriceRecordT;
template <Mode M>
class CustomerSpawnerT;
template <Mode M>
class HudT;
}  // namespace sk

namespace sk::player {

template <Mode M>
class ShopSight {
 public:
  using Manager = GameplayManager<M>;
  using Shelf = ShelfManagerT<M>;
  using Box = DeliveryBoxT<M>;
  using Counter = CashCounterT<M>;
  using OrderStore = OrderStoreT<M>;

  explicit ShopSight(Player& player) : player_(player) {}

  /// The scene's managers; stuck when the scene has none.
  Manager& manager();
  Counter& counter();
  OrderStore& order_store();
  CustomerSpawnerT<M>& spawner();
  /// Whether the scene running now is this mode's shop, with its manager.
  bool in_shop();

  GameObject& walker();
  GameObject& eye();
  /// The camera the player's taps go through: the walker's, or the counter's.
  const Camera& ray_camera();
  bool at_counter();
  bool guide_running();
  /// Whether the shop's loading screen is up (entering or leaving it).
  bool loading_screen_up();
  GuideStep guide_step();
  std::string objective();

  // ---- Money, energy, level as stored (the HUD shows them) -------------------------------
  /// The wallet's exact cash.
  Cents cash();
  std::string cash_shown();
  std::string energy_shown();
  float energy();
  int level();
  /// Whether the member of staff of `role` is in the shop, as a person sees them about.
  bool staff_at_work(StaffRole role);
  /// The level bar in tenths, 0 to 9.
  int level_tenths();

  // ---- Stock -----------------------------------------------------------------------------
  /// The shelves in shelf order, kept between calls (the player asks many times a frame).
  const std::vector<Shelf*>& shelves();
  /// Boxes on the floor, not in the player's hands.
  std::vector<Box*> boxes_standing();
  /// The box in the player's hands, or null.
  Box* held_box();
  /// Items left in `box` (its top index plus one).
  static int items_in(const Box& box);
  static int room_on(const Shelf& shelf);
  /// Product index of `name`, or -1.
  static int product(const std::string& name);
  PriceRecordT<M>& price_record(int product);
  /// Whether an order is paid for and on its way.
  bool order_on_its_way();
  /// Boxes of each product in the order on its way.
  std::vector<int> boxes_on_their_way();

  // ---- The counter ---------------------------------------------------------------------
  std::vector<GameObject*> items_on_counter();
  /// The customer being served, when the counter has one with items laid out.
  bool customer_waiting();
  /// The payment the current customer holds out, or null.
  GameObject* payment_held_out();
  int customers_in_shop();
  /// Where the customers are and what the counter holds, for a report.
  std::string describe_customers();

  /// Middle of `object`'s first collider, in the world.
  static glm::vec3 centre(const GameObject& object);
  /// Whether the view ray marks `object` (its outline is drawn).
  static bool highlighted(const GameObject& object);

 private:
  /// The heads-up display the player reads the figures from.
  const HudT<M>* hud();
  Player& player_;
  std::vector<Shelf*> shelves_;
};

extern template class ShopSight<Mode::grocery>;
extern template class ShopSight<Mode::electronics>;

}  // namespace sk::player
