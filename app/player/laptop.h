#pragma once
// The shop's laptop: ordering boxes in its store, and the energy speed-up of the delivery.
#include <array>
#include <optional>
#include <string>

#include "app/player/shop_hands.h"
#include "stock/staff_roster.h"

namespace sk::player {

template <Mode M>
class Laptop {
 public:
  explicit Laptop(ShopHands<M>& hands) : hands_(hands) {}

  /// What one box of `product` costs, as the store's line for it says.
  float box_cost(int product);
  /// Walks to the laptop and taps it; stuck when its store does not open.
  void open_store();
  /// Walks to the laptop, opens its store, puts `boxes[p]` boxes of each product p in the cart
  /// and buys them. The order's cost and its boxes; stuck when the store asks another total.
  double order(const std::array<int, 3>& boxes);
  /// Walks to the laptop, opens its store's staff page and presses the hire button of `role`
  /// (or, with `hire` false, its let-go button), then goes back and closes the store. What the
  /// page's notice said; stuck when the button is not there to press.
  std::string staff(StaffRole role, bool hire);
  /// The day's wage of `role` as the staff page says it, when the page offers it to hire now
  /// (opened on the laptop, as `staff` does); nothing when it does not.
  std::optional<Cents> offers(StaffRole role);
  /// Spends energy on the delivery on its way, with the timer's speed-up button; false when
  /// the button is not shown or there is not energy enough.
  bool speed_up();
  /// The store's line of `product`, by path: "OrderStore/StorePanel/Lines/Apple".
  static std::string line_path(int product);

  /// What the open store's line of `product` says of its box.
  struct LineSays {
    std::string contents;    // "12 x apple"
    std::string box_price;   // "$ 12.00 a box"
    std::string unit_price;  // "$ 1.00 each"
  };
  LineSays line_says(int product);
  /// Where the store's page says the boxes land (its own line, shown while the store is open).
  std::string store_says_arrival();
  /// Where the delivery timer on the screen says the boxes land, while an order is on its way.
  std::string timer_says_arrival();

 private:
  /// The text of the object at `path`; empty when it is not on the screen.
  std::string shown_text(const std::string& path);
  Player& player() { return hands_.player(); }
  ShopSight<M>& sight() { return hands_.sight(); }

  ShopHands<M>& hands_;
};

extern template class Laptop<Mode::grocery>;
extern template class Laptop<Mode::electronics>;

}  // namespace sk::player
