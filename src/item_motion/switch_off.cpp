/*
 * A delayed deactivation run as a routine, started from the enable callback.
 */
#include "item_motion/switch_off.h"

#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void TimedSwitchOffT<M>::on_enable() {
  start_routine(switch_off(), "switch_off");
}

template <Mode M>
Routine TimedSwitchOffT<M>::switch_off() {
  co_await wait_seconds(glide_seconds);
  // Resolved after the wait; a reference that is null by then is skipped.
  if (GameObject* target = switch_off_after.get()) target->set_active(false);
}

template <Mode M>
void TimedSwitchOffT<M>::visit(FieldVisitor& v) {
  v("switch_off_after", switch_off_after);
  v("glide_seconds", glide_seconds);
}

// Code that includes the header links against these two instantiations.
template class TimedSwitchOffT<Mode::grocery>;
template class TimedSwitchOffT<Mode::electronics>;

}  // namespace sk
