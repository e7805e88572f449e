/*
 * Holds the latest value of one device input and the list of actions that want to hear about it.
 * Setters store a new value and return whether it differed from the old one; they notify nobody
 * themselves, so passing the change on to the listeners is up to the caller.
 */
#include "platform/input/control.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

namespace sk {

std::string_view control_type_name(ControlType type) {
  switch (type) {
    case ControlType::button:
      return "Button";
    case ControlType::vector2:
      return "Vector2";
    case ControlType::touch:
      return "Touch";
    case ControlType::axis:
      return "Axis";
  }
  return "";
}

// An axis reads from vector_.x because actuation_ has lost its sign: at -0.4 this returns -0.4,
// while actuation() is 0.4.
std::optional<float> Control::read_float() const {
  if (type_ == ControlType::vector2) return std::nullopt;
  if (type_ == ControlType::axis) return vector_.x;
  return actuation_;
}

std::optional<glm::vec2> Control::read_vec2() const {
  if (type_ == ControlType::button || type_ == ControlType::axis) return std::nullopt;
  return vector_;
}

bool Control::set_button(bool pressed) {
  assert(type_ == ControlType::button && "set_button on a control that is not a button");
  const float value = pressed ? 1.0f : 0.0f;
  if (value == actuation_) return false;
  actuation_ = value;
  return true;
}

bool Control::set_vector2(glm::vec2 value) {
  assert(type_ == ControlType::vector2 && "set_vector2 on a control that is not a vector");
  if (value == vector_) return false;
  vector_ = value;
  actuation_ = glm::length(value);
  return true;
}

bool Control::set_touch(glm::vec2 position, bool down) {
  assert(type_ == ControlType::touch && "set_touch on a control that is not a touch");
  const float value = down ? 1.0f : 0.0f;
  // Both parts are compared, so a finger lifted without moving still counts as a change.
  if (position == vector_ && value == actuation_) return false;
  vector_ = position;
  actuation_ = value;
  return true;
}

bool Control::set_axis(float value) {
  assert(type_ == ControlType::axis && "set_axis on a control that is not an axis");
  if (value == vector_.x) return false;
  vector_.x = value;
  actuation_ = value < 0.0f ? -value : value;
  return true;
}

void Control::add_listener(InputAction* action) {
  assert(std::find(listeners_.begin(), listeners_.end(), action) == listeners_.end() &&
         "an action listens to a control once");
  listeners_.push_back(action);
}

// Removing an action that isn't listed does nothing. The list shrinks at once, so iterators into
// listeners() don't survive this call.
void Control::remove_listener(InputAction* action) {
  std::erase(listeners_, action);
}

}  // namespace sk
