/*
 * Glides laid-out money towards its tray spot: enabling starts the glide and its timer, each
 * update moves it a step, and the timer ends it.
 */
#include "checkout/money_mover.h"

#include "checkout/cash_counter.h"
#include "item_motion/glide.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void MoneyMoverT<M>::on_enable() {
  destination = true;
  invoke("stop_glide", kGlideSeconds);
}

template <Mode M>
void MoneyMoverT<M>::stop_glide() {
  // Only the flag is cleared: the money stays where the glide left it, whereas a counter item is
  // destroyed.
  destination = false;
}

template <Mode M>
void MoneyMoverT<M>::update() {
  if (!destination) return;
  const CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (counter == nullptr) return;
  if (const GameObject* spot = counter->tray_spot_for(is_cash))
    glide_towards(game_object(), *spot, world().delta_time());
}

template <Mode M>
void MoneyMoverT<M>::visit(FieldVisitor& v) {
  v("destination", destination);
  v("is_cash", is_cash);
  v.method("stop_glide", [this] { stop_glide(); });
}

template class MoneyMoverT<Mode::grocery>;
template class MoneyMoverT<Mode::electronics>;

}  // namespace sk
