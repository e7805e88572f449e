/*
 * Holds the mouse's movement and buttons as controls and reports which of them an event changed.
 * Movement adds up in the delta control until begin_frame zeroes it, so begin_frame has to come
 * before a new frame's movements.
 */
#include "platform/input/mouse.h"

#include "platform/input/text_compare.h"

namespace sk {

Mouse::Mouse() {
  controls_.reserve(4);
  controls_.emplace_back("<Mouse>/delta", ControlType::vector2);
  for (const char* name : {"leftButton", "rightButton", "middleButton"})
    controls_.emplace_back(std::string("<Mouse>/") + name, ControlType::button);
}

ChangedControls Mouse::moved(glm::vec2 delta) {
  ChangedControls changed;
  Control& d = controls_[0];
  // Adds to the stored value, so events of (3, 0) and (2, 1) within one frame read as (5, 1).
  changed.add_if(d.set_vector2(*d.read_vec2() + delta), d);
  return changed;
}

ChangedControls Mouse::set_button(MouseButton button, bool down) {
  ChangedControls changed;
  // Slot 0 is the delta, so MouseButton::right (1) is slot 2; the constructor's name order must
  // match the enum.
  Control& b = controls_[1 + static_cast<std::size_t>(button)];
  changed.add_if(b.set_button(down), b);
  return changed;
}

ChangedControls Mouse::begin_frame() {
  ChangedControls changed;
  changed.add_if(controls_[0].set_vector2(glm::vec2(0.0f)), controls_[0]);
  return changed;
}

Control* Mouse::find_control(std::string_view path) {
  // Skips the 8 characters of "<Mouse>/" that begin each path here.
  for (Control& control : controls_)
    if (equals_ignoring_case(std::string_view(control.path()).substr(8), path)) return &control;
  return nullptr;
}

}  // namespace sk
