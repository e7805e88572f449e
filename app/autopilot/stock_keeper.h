#pragma once
// Keeping the shelves stocked as a sensible shopkeeper does: boxes that came go onto shelves
// of their product (or empty ones), empty boxes into the bin, an order when the shelves run low
// and the cash covers it, and prices near the market price.
#include <array>
#include <optional>

#include "app/autopilot/laptop.h"
#include "app/autopilot/shop_hands.h"

namespace sk::autopilot {

template <Mode M>
class StockKeeper {
 public:
  /// The shop is short of stock when its shelves hold this many items or fewer.
  static constexpr int kLowStock = 18;
  /// A box holds this many items when it comes.
  static constexpr int kBoxItems = 12;
  /// The most boxes of one order.
  static constexpr int kMostBoxes = 3;

  StockKeeper(ShopHands<M>& hands, Laptop<M>& laptop, ModeRecord& record);

  /// Whether something waits to be done on the floor: a box to shelve, an order to place,
  /// a price to set, a closed shop to open.
  bool work_waiting();
  /// Does the most pressing of that; false when there was nothing to do.
  bool work_once();
  /// Whether the shelves hold anything to sell, or stock is on its way or on the floor.
  bool has_stock_coming_or_shelved();

 private:
  /// A box on the floor whose items the shelves have room for, or null.
  bool box_to_shelve();
  void shelve_box();
  /// The boxes to order now, per product; all zero when none. `short_of_cash`, when given,
  /// says whether the shop needs stock that the cash does not buy.
  std::array<int, 3> order_wanted(bool* short_of_cash = nullptr);
  bool price_wanted(int* shelf_index);
  int shelved_items();
  /// The price the shopkeeper sells `product` at: the market price times its markup.
  float markup(int product);

  ShopHands<M>& hands_;
  Laptop<M>& laptop_;
  ModeRecord& record_;
  std::array<std::optional<float>, 3> price_;
  std::array<float, 3> markup_{};
};

extern template class StockKeeper<Mode::grocery>;
extern template class StockKeeper<Mode::electronics>;

}  // namespace sk::autopilot
