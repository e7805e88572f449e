#pragma once
// A day in one shop: the guide when it has not been finished, then customers served at the
// counter between restocking, ordering and pricing, until enough have been served; then home.
#include <functional>

#include "app/autopilot/guide_player.h"
#include "app/autopilot/laptop.h"
#include "app/autopilot/shop_hands.h"
#include "app/autopilot/stock_keeper.h"
#include "app/autopilot/till.h"
#include "app/player/shop_sight.h"

namespace sk::autopilot {

template <Mode M>
class Shopkeeper {
 public:
  /// The longest the autopilot waits at the counter for a customer while stock is shelved.
  static constexpr double kCustomerWait = 600.0;
  /// The longest the way home through the loading screen may take.
  static constexpr double kHomeLimit = 30.0;

  Shopkeeper(Player& player, MoneyAudit& audit, ModeRecord& record);

  /// Plays the shop whose scene has just been loaded (before its first frame): its guide if it
  /// runs, then until `goal`'s customers more have been served or its days have ended, then
  /// goes home through the pause menu.
  void play(ShopGoal goal);

 private:
  /// What the shop holds now.
  ShopFound look_round();
  void serve_until(const std::function<bool()>& done);
  /// Stuck when a day's report read in this run differs from the store's accounts of it.
  void check_days_read();

  Player& player_;
  MoneyAudit& audit_;
  ModeRecord& record_;
  ShopSight<M> sight_;
  ShopHands<M> hands_;
  Till<M> till_;
  Laptop<M> laptop_;
  StockKeeper<M> stock_;
};

extern template class Shopkeeper<Mode::grocery>;
extern template class Shopkeeper<Mode::electronics>;

}  // namespace sk::autopilot
