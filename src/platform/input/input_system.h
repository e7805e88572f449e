#pragma once
// The input system the frame loop drives: devices fed by the front end, and the actions of
// every action asset built on it.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/control.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_event.h"
#include "platform/input/input_result.h"
#include "platform/input/key.h"
#include "platform/input/key_state.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/on_screen_controls.h"
#include "platform/input/pointer_axes.h"
#include "platform/input/touchscreen.h"

namespace sk {

class InputAction;
class InputActionAsset;

/// Owns the touchscreen, the keyboard, the on-screen buttons and the pointer axes. The front
/// end reports events at any time between frames; they wait in a queue until `update()`,
/// which the runtime calls once at the start of each frame. Everything runs on the main thread.
class InputSystem {
 public:
  InputSystem();
  /// Assets still alive are unbound and do nothing from then on.
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Front end: queued until the next update(), applied in the order given.
  void touch_began(int finger, glm::vec2 position);
  void touch_moved(int finger, glm::vec2 position);
  void touch_ended(int finger, glm::vec2 position);
  void key_down(Key key);
  void key_up(Key key);
  /// An unknown button name is an error naming it; nothing is queued then.
  InputResult<void> on_screen_button_down(std::string_view button);
  InputResult<void> on_screen_button_up(std::string_view button);
  /// Movement for the axes "Mouse X" and "Mouse Y" (a mouse, or a drag on the look area).
  void pointer_moved(glm::vec2 delta);
  /// The walking stick (a touch stick or a gamepad's) is now at `position`, each axis -1..1
  /// (clamped to the unit circle); it stays there until moved again.
  void stick_moved(glm::vec2 position);
  /// The mouse's devices for bindings (its clicks reach the game as the touch, elsewhere).
  void mouse_moved(glm::vec2 delta);
  void mouse_button(MouseButton button, bool down);
  void gamepad_button(GamepadButton button, bool down);
  void gamepad_axis(GamepadAxis axis, float value);
  /// The game time of the frame about to be updated, for interactions that wait (Hold, Tap,
  /// SlowTap, MultiTap). The runtime sets it before each `update()`.
  void set_time(double seconds) { time_ = seconds; }
  double time() const { return time_; }
  void queue(const InputEvent& event);
  /// Tells `observer` (not owned; null for none) of every event queued from now on.
  void set_observer(InputObserver* observer) { observer_ = observer; }
  /// A screen the game cannot be seen behind (a full-screen ad) holds the game off its keys,
  /// mouse, gamepad and walking stick, as a phone's ad holds off the game under it: once on,
  /// whatever is held is let go at the next update, and what comes meanwhile is dropped, all
  /// but a letting go. Touches and on-screen keys come through the touch router, which keeps
  /// them off the covered game itself.
  void set_game_held_off(bool held_off);
  bool game_held_off() const { return held_off_; }

  /// Starts a frame: forgets last frame's keys that went down or up and its pointer movement,
  /// lets freshly enabled actions look at their controls, then applies the queued events in
  /// order and raises the actions' callbacks. Events queued by a callback wait for the next
  /// frame. Press and release within one frame still raise one started and then canceled.
  void update();

  const Touchscreen& touchscreen() const { return touchscreen_; }
  /// The runtime's keyboard keys.
  const KeyState& keyboard() const { return keyboard_.keys(); }
  /// The keys raised by on-screen buttons; the scene adds the buttons.
  OnScreenControls& on_screen() { return on_screen_; }
  const OnScreenControls& on_screen() const { return on_screen_; }
  const PointerAxes& pointer() const { return pointer_; }
  /// Where the walking stick stands: x right, y forward, within the unit circle.
  glm::vec2 stick() const { return stick_; }
  /// "Mouse X" or "Mouse Y" for this frame.
  float axis(std::string_view name) const { return pointer_.axis(name); }

  /// The control a binding path names, letter case ignored: "<Touchscreen>/primaryTouch",
  /// "<Touchscreen>/primaryTouch/press", "<Touchscreen>/primaryTouch/position",
  /// "<Keyboard>/<key name>", "<Mouse>/..." and "<Gamepad>/..." (see Mouse and Gamepad), and
  /// "<Pointer>/position", "<Pointer>/press" (the primary touch, which the mouse also drives)
  /// and "<Pointer>/delta" (the mouse's); null for any other path.
  Control* find_control(std::string_view path);

 private:
  friend class InputAction;
  friend class InputActionAsset;
  void add_asset(InputActionAsset& asset);
  void remove_asset(InputActionAsset& asset);
  void request_initial_check(InputAction& action);
  /// Drops every pending reference to the action (it is disabled or going away).
  void forget(InputAction& action);

  void apply(const InputEvent& event);
  /// Lets go of every key, button and stick the game holds.
  void let_go_of_everything();
  void notify(const ChangedControls& changed);
  void add_timed(InputAction& action);
  void remove_timed(InputAction& action);

  Touchscreen touchscreen_;
  Keyboard keyboard_;
  Mouse mouse_;
  Gamepad gamepad_;
  double time_ = 0.0;
  std::vector<InputAction*> timed_;  // enabled actions whose interactions wait
  OnScreenControls on_screen_;
  PointerAxes pointer_;
  glm::vec2 stick_{0.0f};

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> applying_;
  struct Listener {
    InputAction* action;
    const Control* control;
  };
  std::vector<Listener> notifying_;  // actions told of the event being applied
  std::vector<InputAction*> initial_checks_;
  std::vector<InputActionAsset*> assets_;
  bool updating_ = false;
  bool held_off_ = false;
  bool letting_go_ = false;
  InputObserver* observer_ = nullptr;
};

}  // namespace sk
