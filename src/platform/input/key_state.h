#pragma once
// Which keys are held, and which went down or up during the current frame.
#include <bitset>

#include "platform/input/key.h"

namespace sk {

/// Key states for one source (the keyboard, or the on-screen buttons). A key pressed and
/// released within one frame counts as having gone down and up, and is not held.
class KeyState {
 public:
  /// Starts a frame: forgets what went down or up during the previous one.
  void begin_frame();

  /// Returns false when the key was already held (a repeat), which changes nothing.
  bool press(Key key);
  /// Returns false when the key was not held.
  bool release(Key key);

  bool held(Key key) const { return held_[key_index(key)]; }
  bool went_down(Key key) const { return down_[key_index(key)]; }
  bool went_up(Key key) const { return up_[key_index(key)]; }

 private:
  std::bitset<key_count> held_;
  std::bitset<key_count> down_;
  std::bitset<key_count> up_;
};

}  // namespace sk
