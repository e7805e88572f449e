#pragma once
// Buttons drawn over the game that stand for keys: the scene names each button and the key
// it raises, and the game reads those keys as having gone down this frame.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_result.h"
#include "platform/input/key_state.h"

namespace sk {

/// The on-screen buttons and the keys they raise. Their key state is separate from the
/// keyboard's: a key raised here is not a keyboard key. A key stays held while any of its
/// buttons is held.
class OnScreenControls {
 public:
  // Room for the shop's keys from the start, so the first showing of one allocates nothing.
  OnScreenControls() { buttons_.reserve(8); }
  /// Adds a button raising `key`. An empty or already used name is an error naming it.
  InputResult<void> add_button(std::string name, Key key);
  /// Removes every button (a scene change); a held key is released.
  void clear();
  /// Index of the named button (exact name), or none.
  std::optional<std::size_t> find_button(std::string_view name) const;
  std::size_t button_count() const { return buttons_.size(); }

  bool went_down(Key key) const { return keys_.went_down(key); }
  bool went_up(Key key) const { return keys_.went_up(key); }
  bool held(Key key) const { return keys_.held(key); }
  const KeyState& keys() const { return keys_; }

  // Applied by the input system from its event queue.
  void begin_frame() { keys_.begin_frame(); }
  /// A press or release of a button that no longer exists changes nothing.
  void press(std::size_t button);
  void release(std::size_t button);

 private:
  struct Button {
    std::string name;
    Key key;
    bool held = false;
  };
  bool key_held_by_any(Key key) const;

  std::vector<Button> buttons_;
  KeyState keys_;
};

}  // namespace sk
