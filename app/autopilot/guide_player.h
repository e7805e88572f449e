#pragma once
// The first run's guide, step by step as its objective and pointers ask: the starter box onto
// the first shelf, the empty box into the bin, a price, the sign, the counter, customers until
// its twelve items are sold, then the laptop's first order and its delivery.
#include "app/autopilot/laptop.h"
#include "app/autopilot/shop_hands.h"
#include "app/autopilot/till.h"

namespace sk::autopilot {

template <Mode M>
class GuidePlayer {
 public:
  GuidePlayer(ShopHands<M>& hands, Till<M>& till, Laptop<M>& laptop, ModeRecord& record)
      : hands_(hands), till_(till), laptop_(laptop), record_(record) {}

  /// Plays the guide from the step it is at to its end (the delivery of its order).
  void play();

 private:
  /// Does what step `step` asks.
  void act(GuideStep step);
  Player& player() { return hands_.player(); }
  ShopSight<M>& sight() { return hands_.sight(); }

  ShopHands<M>& hands_;
  Till<M>& till_;
  Laptop<M>& laptop_;
  ModeRecord& record_;
};

extern template class GuidePlayer<Mode::grocery>;
extern template class GuidePlayer<Mode::electronics>;

}  // namespace sk::autopilot
