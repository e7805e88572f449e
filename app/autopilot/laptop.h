#pragma once
// The shop's laptop: ordering boxes in its store, and the energy speed-up of the delivery.
#include <array>

#include "app/autopilot/shop_hands.h"

namespace sk::autopilot {

template <Mode M>
class Laptop {
 public:
  Laptop(ShopHands<M>& hands, ModeRecord& record) : hands_(hands), record_(record) {}

  /// What one box of `product` costs, as the store's line for it says.
  float box_cost(int product);
  /// Walks to the laptop, opens its store, puts `boxes[p]` boxes of each product p in the cart
  /// and buys them. The order's cost, booked with the money audit.
  double order(const std::array<int, 3>& boxes);
  /// Spends energy on the delivery on its way, with the timer's speed-up button.
  void speed_up();

 private:
  Player& player() { return hands_.player(); }
  ShopSight<M>& sight() { return hands_.sight(); }
  std::string line_path(int product) const;

  ShopHands<M>& hands_;
  ModeRecord& record_;
};

extern template class Laptop<Mode::grocery>;
extern template class Laptop<Mode::electronics>;

}  // namespace sk::autopilot
