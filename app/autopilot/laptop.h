#pragma once
// The autopilot at the shop's laptop: the player orders and speeds deliveries up (the player
// library); each order is booked with the money audit and counted in the record.
#include <array>

#include "app/autopilot/shop_hands.h"
#include "app/player/laptop.h"

namespace sk::autopilot {

template <Mode M>
class Laptop {
 public:
  Laptop(ShopHands<M>& hands, ModeRecord& record)
      : hands_(hands), laptop_(hands), record_(record) {}

  /// What one box of `product` costs, as the store's line for it says.
  float box_cost(int product) { return laptop_.box_cost(product); }
  /// Puts `boxes[p]` boxes of each product p in the cart and buys them. The order's cost,
  /// booked with the money audit.
  double order(const std::array<int, 3>& boxes);
  /// Spends energy on the delivery on its way, with the timer's speed-up button.
  void speed_up();
  /// Whether a look at the staff page is due: the level rose since the last look and no
  /// restocker works in the shop.
  bool hiring_due();
  /// At each new level, until one is hired: a look at the staff page, and a restocker hired
  /// when it is offered and the cash covers a few days of its wage. Whether one was hired.
  bool hire_when_allowed();

 private:
  ShopHands<M>& hands_;
  player::Laptop<M> laptop_;
  ModeRecord& record_;
  int looked_at_level_ = 0;  // the level at the last look at the staff page
};

extern template class Laptop<Mode::grocery>;
extern template class Laptop<Mode::electronics>;

}  // namespace sk::autopilot
