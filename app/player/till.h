#pragma once
// The player at the till: scans the customer's items with taps, takes the payment the customer
// holds out, lays out the change with notes and coins or types the bill on the card terminal.
#include <string>
#include <vector>

#include "app/player/shop_hands.h"
#include "core/money.h"

namespace sk::player {

/// One customer served at the till.
struct Served {
  double bill = 0.0;
  int items = 0;
  bool paid_cash = false;
};

template <Mode M>
class Till {
 public:
  explicit Till(ShopHands<M>& hands) : hands_(hands) {}

  /// Serves the customer whose items lie on the counter; the player is at the counter. Stuck
  /// when the bill is not what the scanned items sell for.
  Served serve();
  /// The first half of `serve`: scans the items and taps the payment the customer holds out,
  /// which opens the cash panel or the card terminal; whether it is cash.
  bool open_payment();
  /// The second half: the change laid out (cash) or the bill typed (card), until it is paid.
  void finish_payment(bool cash);

 private:
  /// Taps every item on the counter; what their selling prices add up to.
  double scan_items();
  void take_cash();
  void take_card();
  /// Presses the note and coin buttons for `cents`, the fewest pieces first.
  void lay_out(Cents cents);
  /// Note and coin buttons of the cash panel with their values in cents, largest first.
  std::vector<std::pair<Cents, std::string>> money_buttons();

  Player& player() { return hands_.player(); }
  ShopSight<M>& sight() { return hands_.sight(); }

  ShopHands<M>& hands_;
};

extern template class Till<Mode::grocery>;
extern template class Till<Mode::electronics>;

}  // namespace sk::player
