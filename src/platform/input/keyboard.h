#pragma once
// The runtime's keyboard: key states for the game and one button control per key for bindings.
#include <string_view>
#include <vector>

#include "platform/input/control.h"
#include "platform/input/key_state.h"

namespace sk {

/// Controls below "<Keyboard>/" are the key names ("r", "space", ...), each a Button.
class Keyboard {
 public:
  Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  void begin_frame() { keys_.begin_frame(); }
  /// Returns the key's control when its state changed; null for a repeat of a held key.
  Control* press(Key key);
  /// Returns the key's control when its state changed; null when it was not held.
  Control* release(Key key);

  const KeyState& keys() const { return keys_; }
  /// The control of the named key (letter case ignored), or null.
  Control* find_control(std::string_view name);

 private:
  KeyState keys_;
  std::vector<Control> controls_;  // one per key in Key order, never resized
};

}  // namespace sk
