/*
 * Reduces multi-touch events to one primary finger and mirrors it in three controls. touch_began
 * claims the finger, and moves and the end count only for that finger; all of them go through
 * set_primary, which updates the controls and collects those that changed.
 */
#include "platform/input/touchscreen.h"

#include "platform/input/text_compare.h"

namespace sk {

Touchscreen::Touchscreen()
    : primary_touch_("<Touchscreen>/primaryTouch", ControlType::touch),
      press_("<Touchscreen>/primaryTouch/press", ControlType::button),
      position_("<Touchscreen>/primaryTouch/position", ControlType::vector2) {}

ChangedControls Touchscreen::touch_began(int finger, glm::vec2 position) {
  // While the primary finger is down every other finger is ignored.
  if (primary_finger_) return {};
  primary_finger_ = finger;
  return set_primary(position, true);
}

ChangedControls Touchscreen::touch_moved(int finger, glm::vec2 position) {
  // With no primary finger the optional is empty and equals no number, so stray moves are ignored
  // too.
  if (primary_finger_ != finger) return {};
  return set_primary(position, true);
}

ChangedControls Touchscreen::touch_ended(int finger, glm::vec2 position) {
  if (primary_finger_ != finger) return {};
  // Frees the place for a later touch_began. A second finger already down does not take over,
  // since its moves still match nothing.
  primary_finger_.reset();
  return set_primary(position, false);
}

ChangedControls Touchscreen::set_primary(glm::vec2 position, bool down) {
  // The position first, so an action raised by the press already reads where it happened.
  ChangedControls changed;
  changed.add_if(position_.set_vector2(position), position_);
  changed.add_if(press_.set_button(down), press_);
  changed.add_if(primary_touch_.set_touch(position, down), primary_touch_);
  return changed;
}

Control* Touchscreen::find_control(std::string_view path) {
  for (Control* control : {&primary_touch_, &press_, &position_}) {
    std::string_view full = control->path();
    // Cuts at the first '/' only, so "primaryTouch/press" keeps its inner slash.
    full.remove_prefix(full.find('/') + 1);
    if (equals_ignoring_case(full, path)) return control;
  }
  return nullptr;
}

}  // namespace sk
