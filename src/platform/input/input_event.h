#pragma once
// What the front end reports between two frames; queued and applied in order by the input system.
#include <cstdint>

#include <glm/vec2.hpp>

namespace sk {

/// One input event. Plain data, so queueing one allocates nothing once the queue has grown.
struct InputEvent {
  enum class Kind : std::uint8_t {
    touch_began,     // id: finger, value: position in pixels
    touch_moved,     // id: finger, value: position in pixels
    touch_ended,     // id: finger, value: position in pixels
    key_down,        // id: the Key
    key_up,          // id: the Key
    button_down,     // id: index of the on-screen button
    button_up,       // id: index of the on-screen button
    pointer_moved,   // value: movement for "Mouse X" and "Mouse Y"
    stick_moved,     // value: the walking stick's new position, each axis -1..1
    mouse_moved,     // value: the mouse's movement, y up
    mouse_button,    // id: MouseButton; value.x: 1 down, 0 up
    gamepad_button,  // id: GamepadButton; value.x: 1 down, 0 up
    gamepad_axis,    // id: GamepadAxis; value.x: the axis's value
  };

  Kind kind;
  int id = 0;
  glm::vec2 value{0.0f};

  bool operator==(const InputEvent&) const = default;
};

/// Hears every event the front end queues, in order (a recording of the game listens here).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void queued(const InputEvent& event) = 0;
};

}  // namespace sk
