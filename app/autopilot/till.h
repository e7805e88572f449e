#pragma once
// The player at the till: scans the customer's items with taps, takes the payment the customer
// holds out, lays out the change with notes and coins or types the bill on the card terminal.
#include <string>
#include <vector>

#include "app/autopilot/shop_hands.h"

namespace sk::autopilot {

template <Mode M>
class Till {
 public:
  Till(ShopHands<M>& hands, ModeRecord& record) : hands_(hands), record_(record) {}

  /// Serves the customer whose items lie on the counter; the player is at the counter. The
  /// bill taken, booked with the money audit.
  double serve();

 private:
  /// Taps every item on the counter; what their selling prices add up to.
  double scan_items();
  void take_cash();
  void take_card();
  /// Presses the note and coin buttons for `cents`, the fewest pieces first.
  void lay_out(long cents);
  /// Note and coin buttons of the cash panel with their values in cents, largest first.
  std::vector<std::pair<long, std::string>> money_buttons();

  Player& player() { return hands_.player(); }
  ShopSight<M>& sight() { return hands_.sight(); }

  ShopHands<M>& hands_;
  ModeRecord& record_;
};

extern template class Till<Mode::grocery>;
extern template class Till<Mode::electronics>;

}  // namespace sk::autopilot
