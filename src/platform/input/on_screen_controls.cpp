/*
 * Translates on-screen buttons into held keys. Several buttons may raise the same key, so each
 * button has its own held flag and the key is released only with the last of them.
 */
#include "platform/input/on_screen_controls.h"

#include <fmt/format.h>

namespace sk {

InputResult<void> OnScreenControls::add_button(std::string name, Key key) {
  if (name.empty()) return InputError{"on-screen button: the name is empty"};
  if (find_button(name))
    return InputError{fmt::format("on-screen button '{}' exists already", name)};
  buttons_.push_back({std::move(name), key});
  return {};
}

void OnScreenControls::clear() {
  // Two held buttons may share a key; the second release then finds it not held and changes
  // nothing.
  for (const Button& button : buttons_)
    if (button.held) keys_.release(button.key);
  buttons_.clear();
}

std::optional<std::size_t> OnScreenControls::find_button(std::string_view name) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].name == name) return i;
  return std::nullopt;
}

void OnScreenControls::press(std::size_t button) {
  if (button >= buttons_.size() || buttons_[button].held) return;
  buttons_[button].held = true;
  // If another button already holds this key, this is a repeat and does not count as going down
  // again.
  keys_.press(buttons_[button].key);
}

void OnScreenControls::release(std::size_t button) {
  if (button >= buttons_.size() || !buttons_[button].held) return;
  // Cleared before the check below, or this button would count itself and the key would stay held.
  buttons_[button].held = false;
  if (!key_held_by_any(buttons_[button].key)) keys_.release(buttons_[button].key);
}

bool OnScreenControls::key_held_by_any(Key key) const {
  for (const Button& button : buttons_)
    if (button.held && button.key == key) return true;
  return false;
}

}  // namespace sk
