#pragma once
// The desktop's mouse as the actions see it. Its position and clicks reach the game as the
// touch (through the touch router); bindings read its movement and buttons.
#include <string_view>
#include <vector>

#include "platform/input/control.h"

namespace sk {

enum class MouseButton : unsigned char { left, right, middle };

/// Controls below "<Mouse>/": "delta" (Vector2: this frame's movement, y up, zero again at each
/// frame), "leftButton", "rightButton", "middleButton" (Button).
class Mouse {
 public:
  Mouse();
  Mouse(const Mouse&) = delete;
  Mouse& operator=(const Mouse&) = delete;

  ChangedControls moved(glm::vec2 delta);
  ChangedControls set_button(MouseButton button, bool down);
  /// A new frame: the movement starts again from zero.
  ChangedControls begin_frame();

  Control* find_control(std::string_view path);

 private:
  std::vector<Control> controls_;  // delta, then the buttons; never resized
};

}  // namespace sk
