/*
 * Tracks which keys are held and which went down or up since begin_frame().
 */
#include "platform/input/key_state.h"

namespace sk {

void KeyState::begin_frame() {
  down_.reset();
  up_.reset();
}

bool KeyState::press(Key key) {
  const std::size_t i = key_index(key);
  // A repeated press of a held key changes nothing and sets no new `down_` mark.
  if (held_[i]) return false;
  held_[i] = true;
  down_[i] = true;
  return true;
}

bool KeyState::release(Key key) {
  const std::size_t i = key_index(key);
  if (!held_[i]) return false;
  held_[i] = false;
  up_[i] = true;
  return true;
}

}  // namespace sk
