/*
 * Front-end reports become small events in a queue, and one update per frame applies them in order
 * to the devices, whose changed controls then tell the listening actions. Keys, touches, mouse and
 * gamepad travel that whole path, while on-screen buttons, pointer movement and the walking stick
 * just store state for the game to read. Action pointers are held in lists that callbacks can
 * alter in mid-walk, so an entry is blanked to null during a walk and erased or cleared
 * afterwards. Holding the game off filters events as they are applied, not as they are queued.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/input/input_action.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/text_compare.h"
#include "platform/services/log.h"

namespace sk {

namespace {
// What still reaches a game held off: touches (the touch router keeps them off it), the
// on-screen keys (the same), and every letting go, so nothing stays held.
bool reaches_a_held_off_game(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::touch_began:
    case Kind::touch_moved:
    case Kind::touch_ended:
    case Kind::button_down:
    case Kind::button_up:
    case Kind::key_up:
      return true;
    case Kind::mouse_button:
    case Kind::gamepad_button:
      // Uses the same 0.5 threshold as `apply`, so whatever passes here is applied as a release
      // and no press slips through.
      return event.value.x <= 0.5f;
    case Kind::gamepad_axis:
      // Only an exact zero counts as letting go: a trigger easing from 0.8 to 0.1 is dropped, and
      // the 0 that ends the movement gets through.
      return event.value.x == 0.0f;
    case Kind::stick_moved:
      return event.value == glm::vec2(0.0f);
    case Kind::key_down:
    case Kind::pointer_moved:
    case Kind::mouse_moved:
      return false;
  }
  // Reached only by a kind outside the enum; such an event is dropped while the game is held off.
  return false;
}
}  // namespace

InputSystem::InputSystem() {
  // Enough room that a busy frame does not grow the queues in steady play.
  queue_.reserve(64);
  applying_.reserve(64);
  notifying_.reserve(16);
}

InputSystem::~InputSystem() {
  // Runs in the body because the device members, whose controls the actions listen to, are still
  // alive here and are destroyed only afterwards.
  for (InputActionAsset* asset : assets_) asset->detach();
}

void InputSystem::touch_began(int finger, glm::vec2 position) {
  queue({InputEvent::Kind::touch_began, finger, position});
}

void InputSystem::touch_moved(int finger, glm::vec2 position) {
  queue({InputEvent::Kind::touch_moved, finger, position});
}

void InputSystem::touch_ended(int finger, glm::vec2 position) {
  queue({InputEvent::Kind::touch_ended, finger, position});
}

void InputSystem::key_down(Key key) {
  // The key travels as its index; `apply` checks that against `key_count` before casting it back.
  queue({InputEvent::Kind::key_down, static_cast<int>(key_index(key))});
}

void InputSystem::key_up(Key key) {
  queue({InputEvent::Kind::key_up, static_cast<int>(key_index(key))});
}

InputResult<void> InputSystem::on_screen_button_down(std::string_view button) {
  // The name is resolved at once rather than in `update()`, so the caller gets the error and the
  // event needs to carry only an index.
  const auto index = on_screen_.find_button(button);
  if (!index) return InputError{fmt::format("no on-screen button '{}'", button)};
  queue({InputEvent::Kind::button_down, static_cast<int>(*index)});
  return {};
}

InputResult<void> InputSystem::on_screen_button_up(std::string_view button) {
  const auto index = on_screen_.find_button(button);
  if (!index) return InputError{fmt::format("no on-screen button '{}'", button)};
  queue({InputEvent::Kind::button_up, static_cast<int>(*index)});
  return {};
}

void InputSystem::pointer_moved(glm::vec2 delta) {
  queue({InputEvent::Kind::pointer_moved, 0, delta});
}

void InputSystem::stick_moved(glm::vec2 position) {
  queue({InputEvent::Kind::stick_moved, 0, position});
}

void InputSystem::mouse_moved(glm::vec2 delta) {
  queue({InputEvent::Kind::mouse_moved, 0, delta});
}

void InputSystem::mouse_button(MouseButton button, bool down) {
  // The state travels as 1 or 0 in `value.x`, which `apply` reads back with a test against 0.5.
  queue({InputEvent::Kind::mouse_button, static_cast<int>(button), {down ? 1.0f : 0.0f, 0.0f}});
}

void InputSystem::gamepad_button(GamepadButton button, bool down) {
  queue({InputEvent::Kind::gamepad_button, static_cast<int>(button), {down ? 1.0f : 0.0f, 0.0f}});
}

void InputSystem::gamepad_axis(GamepadAxis axis, float value) {
  queue({InputEvent::Kind::gamepad_axis, static_cast<int>(axis), {value, 0.0f}});
}

void InputSystem::add_timed(InputAction& action) {
  // An action is listed once however often it is added, so it gets one `on_time` per update.
  if (std::find(timed_.begin(), timed_.end(), &action) == timed_.end()) timed_.push_back(&action);
}

void InputSystem::remove_timed(InputAction& action) {
  // Blanks the entry instead of erasing it, because `update()` may be walking this list by index
  // and an erase would shift the next action into the slot just visited, skipping it.
  std::replace(timed_.begin(), timed_.end(), &action, static_cast<InputAction*>(nullptr));
}

void InputSystem::queue(const InputEvent& event) {
  // The observer hears an event even if it is later dropped because the game is held off. The
  // releases made by `let_go_of_everything` bypass this method, so it does not hear those.
  if (observer_ != nullptr) observer_->queued(event);
  queue_.push_back(event);
}

void InputSystem::update() {
  assert(!updating_ && "InputSystem::update() was called from inside an input callback");
  updating_ = true;
  // Per-frame state is reset before anything is applied; doing it later would wipe what this
  // frame's events put there.
  keyboard_.begin_frame();
  on_screen_.begin_frame();
  pointer_.begin_frame();

  // A check may enable or disable actions; those wait for the next frame.
  for (std::size_t i = 0, count = initial_checks_.size(); i < count; ++i)
    if (InputAction* action = initial_checks_[i]) {
      // Blanked before the call, so an action that asks for another check from inside its own is
      // not found in the list and is appended for the next frame. `count` was fixed beforehand, so
      // this loop does not reach it.
      initial_checks_[i] = nullptr;
      action->check_initial_state();
    }
  std::erase(initial_checks_, nullptr);

  // Control changes that come from the mouse starting its frame are announced before those of any
  // queued event.
  notify(mouse_.begin_frame());
  // The flag is cleared as it is read, so the letting go happens once, ahead of the queued events.
  // It also happens if the hold was lifted again before this update.
  if (std::exchange(letting_go_, false)) let_go_of_everything();
  // After the swap, callbacks queue into the other vector, so the loop's iterators stay valid and
  // their events wait a frame. Both vectors keep their capacity, and `applying_` must be cleared
  // afterwards or its old events would come back as the next queue.
  applying_.swap(queue_);
  for (const InputEvent& event : applying_)
    if (!held_off_ || reaches_a_held_off_game(event)) apply(event);
  applying_.clear();
  // Interactions that wait (a hold's time, a tap's limit) look at the clock once the events
  // are in; one disabled by a callback meanwhile has blanked its entry.
  for (std::size_t i = 0; i < timed_.size(); ++i)
    if (InputAction* action = timed_[i]) action->on_time(time_);
  std::erase(timed_, nullptr);
  updating_ = false;
}

void InputSystem::set_game_held_off(bool held_off) {
  // Only the change from off to on asks for a letting go; repeating `true` while already held off
  // does nothing more.
  if (held_off && !held_off_) letting_go_ = true;
  held_off_ = held_off;
}

void InputSystem::let_go_of_everything() {
  using Kind = InputEvent::Kind;
  // Releases go straight to `apply`, past the queue and the held-off filter, so actions bound to
  // these controls hear of them as of any other event. Only held keys get one; buttons and axes
  // are all set to rest.
  for (std::size_t key = 0; key < key_count; ++key)
    if (keyboard_.keys().held(static_cast<Key>(key))) apply({Kind::key_up, static_cast<int>(key)});
  // The loops here end at the last enumerator by name, as do the range checks in `apply`; an
  // enumerator added after it needs both changed.
  for (int button = 0; button <= static_cast<int>(MouseButton::middle); ++button)
    apply({Kind::mouse_button, button, {0.0f, 0.0f}});
  for (int button = 0; button <= static_cast<int>(GamepadButton::dpad_right); ++button)
    apply({Kind::gamepad_button, button, {0.0f, 0.0f}});
  for (int axis = 0; axis <= static_cast<int>(GamepadAxis::right_trigger); ++axis)
    apply({Kind::gamepad_axis, axis, {0.0f, 0.0f}});
  // Set directly, since no control is notified for the walking stick.
  stick_ = glm::vec2(0.0f);
}

void InputSystem::apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  ChangedControls changed;
  switch (event.kind) {
    case Kind::touch_began:
      changed = touchscreen_.touch_began(event.id, event.value);
      break;
    case Kind::touch_moved:
      changed = touchscreen_.touch_moved(event.id, event.value);
      break;
    case Kind::touch_ended:
      changed = touchscreen_.touch_ended(event.id, event.value);
      break;
    case Kind::key_down:
    case Kind::key_up: {
      // `queue()` is public and takes any id, so the range is checked before the cast to `Key`.
      if (event.id < 0 || static_cast<std::size_t>(event.id) >= key_count) {
        Log::warning(fmt::format("input: key event for unknown key {} ignored", event.id));
        return;
      }
      const Key key = static_cast<Key>(event.id);
      Control* control =
          event.kind == Kind::key_down ? keyboard_.press(key) : keyboard_.release(key);
      // A null control means there is nothing to announce, and `changed` stays empty.
      if (control != nullptr) changed.add_if(true, *control);
      break;
    }
    case Kind::button_down:
    case Kind::button_up:
      // A negative id would turn into a huge index in the cast below.
      if (event.id < 0) return;
      if (event.kind == Kind::button_down)
        on_screen_.press(static_cast<std::size_t>(event.id));
      else
        on_screen_.release(static_cast<std::size_t>(event.id));
      return;
    case Kind::pointer_moved:
      pointer_.add(event.value);
      return;
    case Kind::mouse_moved:
      changed = mouse_.moved(event.value);
      break;
    case Kind::mouse_button:
      if (event.id < 0 || event.id > static_cast<int>(MouseButton::middle)) return;
      changed = mouse_.set_button(static_cast<MouseButton>(event.id), event.value.x > 0.5f);
      break;
    case Kind::gamepad_button:
      if (event.id < 0 || event.id > static_cast<int>(GamepadButton::dpad_right)) return;
      changed = gamepad_.set_button(static_cast<GamepadButton>(event.id), event.value.x > 0.5f);
      break;
    case Kind::gamepad_axis:
      // A value that is not finite is ignored and the axis keeps its last one, whereas the walking
      // stick falls back to the centre.
      if (event.id < 0 || event.id > static_cast<int>(GamepadAxis::right_trigger) ||
          !std::isfinite(event.value.x))
        return;
      changed = gamepad_.set_axis(static_cast<GamepadAxis>(event.id), event.value.x);
      break;
    case Kind::stick_moved: {
      glm::vec2 p = event.value;
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) p = glm::vec2(0.0f);
      // Only positions outside the unit circle are scaled, keeping their direction: (3, 4) has
      // length 5 and becomes (0.6, 0.8), while (0.3, 0.4) has length 0.5 and stays as it is.
      const float length = std::sqrt(p.x * p.x + p.y * p.y);
      stick_ = length > 1.0f ? p / length : p;
      return;
    }
  }
  notify(changed);
}

void InputSystem::notify(const ChangedControls& changed) {
  // Every control of the event has its new value before any action hears of it, and an
  // action bound to several of them hears once.
  notifying_.clear();
  for (std::size_t c = 0; c < changed.count; ++c)
    for (InputAction* action : changed.controls[c]->listeners()) {
      const bool listed = std::any_of(notifying_.begin(), notifying_.end(),
                                      [action](const Listener& l) { return l.action == action; });
      // The action is handed the first changed control it listens to, in the order the device
      // listed them.
      if (!listed) notifying_.push_back({action, changed.controls[c]});
    }
  // A callback may disable or destroy a later action; `forget` blanks its entry.
  for (std::size_t i = 0; i < notifying_.size(); ++i)
    if (InputAction* action = notifying_[i].action)
      action->on_control_changed(*notifying_[i].control);
  notifying_.clear();
}

Control* InputSystem::find_control(std::string_view path) {
  if (!path.starts_with('<')) return nullptr;
  // For "<Keyboard>/space" the close is at 9, so the device is the 8 characters from 1,
  // "Keyboard", and the rest starts at 11, "space".
  const auto close = path.find(">/");
  if (close == std::string_view::npos) return nullptr;
  const std::string_view device = path.substr(1, close - 1);
  const std::string_view rest = path.substr(close + 2);
  if (equals_ignoring_case(device, "Touchscreen")) return touchscreen_.find_control(rest);
  if (equals_ignoring_case(device, "Keyboard")) return keyboard_.find_control(rest);
  if (equals_ignoring_case(device, "Mouse")) return mouse_.find_control(rest);
  if (equals_ignoring_case(device, "Gamepad")) return gamepad_.find_control(rest);
  if (equals_ignoring_case(device, "Pointer")) {
    // The pointer is whatever points: the primary touch, which the mouse drives as well.
    if (equals_ignoring_case(rest, "position"))
      return touchscreen_.find_control("primaryTouch/position");
    if (equals_ignoring_case(rest, "press")) return touchscreen_.find_control("primaryTouch/press");
    if (equals_ignoring_case(rest, "delta")) return mouse_.find_control("delta");
  }
  return nullptr;
}

void InputSystem::add_asset(InputActionAsset& asset) {
  assets_.push_back(&asset);
}

void InputSystem::remove_asset(InputActionAsset& asset) {
  std::erase(assets_, &asset);
}

void InputSystem::request_initial_check(InputAction& action) {
  // A repeated request is ignored, so an action is checked once per update.
  if (std::find(initial_checks_.begin(), initial_checks_.end(), &action) == initial_checks_.end())
    initial_checks_.push_back(&action);
}

// Clears the action from all three lists that `update()` and `notify` walk, so no later step of
// the frame calls it. It leaves the controls' own listener lists alone.
void InputSystem::forget(InputAction& action) {
  remove_timed(action);
  std::replace(initial_checks_.begin(), initial_checks_.end(), &action,
               static_cast<InputAction*>(nullptr));
  for (Listener& listener : notifying_)
    if (listener.action == &action) listener.action = nullptr;
}

}  // namespace sk
