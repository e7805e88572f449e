#pragma once
// A game controller as the actions see it: two sticks, a d-pad, face and shoulder buttons and
// two triggers.
#include <string_view>
#include <vector>

#include "platform/input/control.h"

namespace sk {

enum class GamepadButton : unsigned char {
  south,
  east,
  west,
  north,
  start,
  select,
  left_shoulder,
  right_shoulder,
  dpad_up,
  dpad_down,
  dpad_left,
  dpad_right,
};
enum class GamepadAxis : unsigned char {
  left_x,
  left_y,
  right_x,
  right_y,
  left_trigger,
  right_trigger
};

/// Controls below "<Gamepad>/": "leftStick", "rightStick", "dpad" (Vector2, y up);
/// "leftStick/x", "leftStick/y", "rightStick/x", "rightStick/y", "leftTrigger", "rightTrigger"
/// (Axis); "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "start", "select",
/// "leftShoulder", "rightShoulder", "dpad/up", "dpad/down", "dpad/left", "dpad/right" (Button).
class Gamepad {
 public:
  Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  ChangedControls set_button(GamepadButton button, bool down);
  /// Sticks -1..1 (y up), triggers 0..1; values outside are clamped.
  ChangedControls set_axis(GamepadAxis axis, float value);

  /// The control at this path below the device (letter case ignored), or null.
  Control* find_control(std::string_view path);

 private:
  Control& named(std::string_view name);
  std::vector<Control> controls_;  // fixed at construction, never resized
};

}  // namespace sk
