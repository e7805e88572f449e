#pragma once
// The autopilot at the till: the player serves the customer (the player library), and every bill
// is booked with the money audit and counted in the record.
#include "app/autopilot/shop_hands.h"
#include "app/player/till.h"

namespace sk::autopilot {

template <Mode M>
class Till {
 public:
  Till(ShopHands<M>& hands, ModeRecord& record) : hands_(hands), till_(hands), record_(record) {}

  /// Serves the customer whose items lie on the counter; the player is at the counter. The
  /// bill taken, booked with the money audit.
  double serve();

 private:
  ShopHands<M>& hands_;
  player::Till<M> till_;
  ModeRecord& record_;
};

extern template class Till<Mode::grocery>;
extern template class Till<Mode::electronics>;

}  // namespace sk::autopilot
