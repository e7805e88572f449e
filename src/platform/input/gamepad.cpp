/*
 * Turns single button and axis events into changes of named controls, and keeps the combined
 * vectors in step with their parts. A d-pad button or stick axis event updates the part first,
 * then rebuilds the vector from all its parts, so one event can report two changed controls.
 * Events that change nothing return an empty list.
 */
#include "platform/input/gamepad.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/input/text_compare.h"

namespace sk {
namespace {

// The order must match GamepadButton: set_button uses the enum's value as an index into controls_,
// where these buttons come first.
constexpr std::array<const char*, 12> kButtonNames = {
    "buttonSouth",  "buttonEast",    "buttonWest", "buttonNorth", "start",     "select",
    "leftShoulder", "rightShoulder", "dpad/up",    "dpad/down",   "dpad/left", "dpad/right"};

}  // namespace

Gamepad::Gamepad() {
  // The 9 covers the three vectors and six axes added below.
  controls_.reserve(kButtonNames.size() + 9);
  for (const char* name : kButtonNames)
    controls_.emplace_back(std::string("<Gamepad>/") + name, ControlType::button);
  for (const char* name : {"leftStick", "rightStick", "dpad"})
    controls_.emplace_back(std::string("<Gamepad>/") + name, ControlType::vector2);
  for (const char* name : {"leftStick/x", "leftStick/y", "rightStick/x", "rightStick/y",
                           "leftTrigger", "rightTrigger"})
    controls_.emplace_back(std::string("<Gamepad>/") + name, ControlType::axis);
}

Control& Gamepad::named(std::string_view name) {
  Control* control = find_control(name);
  assert(control != nullptr && "a gamepad control every pad has");
  return *control;
}

ChangedControls Gamepad::set_button(GamepadButton button, bool down) {
  ChangedControls changed;
  const auto index = static_cast<std::size_t>(button);
  changed.add_if(controls_[index].set_button(down), controls_[index]);
  // Relies on the four d-pad directions being the last enum values. Opposite directions cancel
  // out: left and right together give x = 0, while up and right give (1, 1).
  if (index >= static_cast<std::size_t>(GamepadButton::dpad_up)) {
    const auto held = [&](GamepadButton b) {
      return controls_[static_cast<std::size_t>(b)].actuation() > 0.0f ? 1.0f : 0.0f;
    };
    const glm::vec2 pad(held(GamepadButton::dpad_right) - held(GamepadButton::dpad_left),
                        held(GamepadButton::dpad_up) - held(GamepadButton::dpad_down));
    Control& dpad = named("dpad");
    changed.add_if(dpad.set_vector2(pad), dpad);
  }
  return changed;
}

ChangedControls Gamepad::set_axis(GamepadAxis axis, float value) {
  ChangedControls changed;
  const bool trigger = axis == GamepadAxis::left_trigger || axis == GamepadAxis::right_trigger;
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  static constexpr std::array<const char*, 6> kAxisNames = {
      "leftStick/x", "leftStick/y", "rightStick/x", "rightStick/y", "leftTrigger", "rightTrigger"};
  Control& single = named(kAxisNames[static_cast<std::size_t>(axis)]);
  changed.add_if(single.set_axis(value), single);
  if (!trigger) {
    const bool left = axis == GamepadAxis::left_x || axis == GamepadAxis::left_y;
    Control& stick = named(left ? "leftStick" : "rightStick");
    // An event carries one axis only, so the other comes from its stored control. The changed axis
    // must already be set above, or the stick would lag one event behind.
    const glm::vec2 v(*named(left ? "leftStick/x" : "rightStick/x").read_float(),
                      *named(left ? "leftStick/y" : "rightStick/y").read_float());
    changed.add_if(stick.set_vector2(v), stick);
  }
  return changed;
}

// Skips the ten characters of "<Gamepad>/" in each stored path, so callers pass only the rest,
// such as "dpad/up".
Control* Gamepad::find_control(std::string_view path) {
  for (Control& control : controls_)
    if (equals_ignoring_case(std::string_view(control.path()).substr(10), path)) return &control;
  return nullptr;
}

}  // namespace sk
