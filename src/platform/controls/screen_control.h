#pragma once
// A UI element that is held, not clicked: a finger on it presses it, lifting the finger lets it
// go (the on-screen keys).
#include "platform/runtime/component.h"

namespace sk {

class ScreenControl : public Component {
 public:
  virtual void press_down() = 0;
  virtual void press_up() = 0;
};

}  // namespace sk
