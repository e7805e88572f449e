/*
 * Times a panel from its last enabling and tells whether a control lies on one still inside that
 * wait.
 */
#include "platform/runtime/ui/press_delay.h"

#include "platform/runtime/world.h"

namespace sk {

void PressDelay::on_enable() {
  shown_at_ = world().time();
}

bool PressDelay::is_settling() const {
  return world().time() - shown_at_ < static_cast<double>(seconds);
}

bool is_on_settling_panel(const GameObject& control) {
  // Starts at the control itself; disabled delays don't count.
  for (const GameObject* o = &control; o != nullptr; o = o->parent().get())
    if (const PressDelay* delay = o->get_component<PressDelay>();
        delay != nullptr && delay->enabled() && delay->is_settling())
      return true;
  return false;
}

}  // namespace sk
