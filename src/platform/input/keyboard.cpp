/*
 * Turns key events into changes of button controls. The key state judges first whether an event
 * changes anything, and only then is the control at the same key index set, so a repeated press
 * yields null and leaves the control alone.
 */
#include "platform/input/keyboard.h"

#include <string>

namespace sk {

Keyboard::Keyboard() {
  controls_.reserve(key_count);
  for (std::size_t i = 0; i < key_count; ++i)
    controls_.emplace_back("<Keyboard>/" + std::string(key_name(static_cast<Key>(i))),
                           ControlType::button);
}

Control* Keyboard::press(Key key) {
  if (!keys_.press(key)) return nullptr;
  // The constructor filled the vector in key order, so the key's index finds its control.
  Control& control = controls_[key_index(key)];
  control.set_button(true);
  return &control;
}

Control* Keyboard::release(Key key) {
  if (!keys_.release(key)) return nullptr;
  Control& control = controls_[key_index(key)];
  control.set_button(false);
  return &control;
}

Control* Keyboard::find_control(std::string_view name) {
  const auto key = key_from_name(name);
  return key ? &controls_[key_index(*key)] : nullptr;
}

}  // namespace sk
