#pragma once
// The phone's touch screen as the actions see it: one primary touch.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/control.h"

namespace sk {

/// Tracks the primary touch: the finger that went down while no other finger was the primary
/// one, until it lifts. Other fingers change nothing. Positions are screen pixels; the
/// position keeps its last value after the finger lifts.
///
/// Controls, below "<Touchscreen>/": "primaryTouch" (Touch: its position, 1 while down),
/// "primaryTouch/press" (Button), "primaryTouch/position" (Vector2).
class Touchscreen {
 public:
  Touchscreen();
  Touchscreen(const Touchscreen&) = delete;
  Touchscreen& operator=(const Touchscreen&) = delete;

  // Each returns the controls whose value changed.
  ChangedControls touch_began(int finger, glm::vec2 position);
  ChangedControls touch_moved(int finger, glm::vec2 position);
  ChangedControls touch_ended(int finger, glm::vec2 position);

  bool primary_down() const { return primary_finger_.has_value(); }
  std::optional<int> primary_finger() const { return primary_finger_; }
  glm::vec2 primary_position() const { return *position_.read_vec2(); }

  /// The control at this path below the device (letter case ignored), or null.
  Control* find_control(std::string_view path);

 private:
  ChangedControls set_primary(glm::vec2 position, bool down);

  Control primary_touch_;
  Control press_;
  Control position_;
  std::optional<int> primary_finger_;
};

}  // namespace sk
