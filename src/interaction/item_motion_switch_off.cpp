/*
 * Runs one routine per enabling, which waits and then deactivates the target.
 */
#include "interaction/item_motion_switch_off.h"

#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void TimedSwitchOffT<M>::on_enable() {
  start_routine(switch_off(), "switch_off");
}

template <Mode M>
Routine TimedSwitchOffT<M>::switch_off() {
  co_await wait_seconds(time_);
  // Looked up after the wait, not before it, so a reference empty by then is skipped.
  if (GameObject* target = offobject.get()) target->set_active(false);
}

template <Mode M>
void TimedSwitchOffT<M>::visit(FieldVisitor& v) {
  v("offobject", offobject);
  v("time_", time_);
}

template class TimedSwitchOffT<Mode::grocery>;
template class TimedSwitchOffT<Mode::electronics>;

}  // namespace sk
