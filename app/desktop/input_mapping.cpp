/*
 * Turns SDL events into the game's own input. handle sends fingers and the left mouse button to
 * the touch router, and keys, the right mouse button and the gamepad to the input system as
 * devices. The callbacks bound to the desktop action asset do no work themselves but queue it in
 * deferred_. before_frame then runs that queue and passes on the Move and Look values, so it
 * belongs before the world's tick. Positions reach the router in drawable pixels counted from the
 * bottom left.
 */
#include "app/desktop/input_mapping.h"

#include <utility>

#include <cmath>
#include <string>

#include <SDL.h>

#include "interaction/on_screen_button.h"
#include "platform/controls/input_service.h"
#include "platform/controls/touch_router.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_action.h"
#include "platform/input/input_action_asset.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk::desktop {
namespace {

// Scancodes name a key's place on the board rather than its letter, so keys stay put on other
// layouts. Letters and the digits 1 to 9 are shifted by offset, which needs Key to list them in
// the same unbroken order as SDL: SDL_SCANCODE_C is two past A and becomes Key::a + 2. SDL puts 0
// after 9, hence its own case.
std::optional<Key> key_of(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::a) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::digit1) + (code - SDL_SCANCODE_1));
  switch (code) {
    case SDL_SCANCODE_0:
      return Key::digit0;
    case SDL_SCANCODE_SPACE:
      return Key::space;
    case SDL_SCANCODE_RETURN:
      return Key::enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // a phone's back
      return Key::escape;
    case SDL_SCANCODE_TAB:
      return Key::tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::left_shift;
    case SDL_SCANCODE_RSHIFT:
      return Key::right_shift;
    case SDL_SCANCODE_UP:
      return Key::up_arrow;
    case SDL_SCANCODE_DOWN:
      return Key::down_arrow;
    case SDL_SCANCODE_LEFT:
      return Key::left_arrow;
    case SDL_SCANCODE_RIGHT:
      return Key::right_arrow;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadButton> button_of(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::south;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::east;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::west;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::north;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::select;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::right_shoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::dpad_right;
    default:
      return std::nullopt;
  }
}

// Names the axis and leaves its value alone; handle does the scaling and turns the y axes over.
std::optional<GamepadAxis> axis_of(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::left_x;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::left_y;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::right_x;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::right_y;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::left_trigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::right_trigger;
    default:
      return std::nullopt;
  }
}

// The shown on-screen key that raises `key`, as a finger would find it.
OnScreenButton* shown_key_button(const GameObject& object, char key) {
  // A hidden parent ends the search here, so nothing beneath it can be found.
  if (!object.active_self()) return nullptr;
  if (auto* b = object.get_component<OnScreenButton>(); b != nullptr && b->enabled()) {
    const std::string& path = b->control_path;
    // One character must follow the prefix, so a longer key name does not fit. The path's letter
    // is lowered before comparing, so `key` has to be given in lower case. The cast keeps tolower
    // defined for negative chars.
    if (path.size() == std::char_traits<char>::length(OnScreenButton::kKeyboardPrefix) + 1 &&
        std::tolower(static_cast<unsigned char>(path.back())) == key)
      return b;
  }
  for (const ObjectRef& child : object.children())
    if (OnScreenButton* found = shown_key_button(*child, key)) return found;
  return nullptr;
}

GameObject* shown_button_named(const GameObject& object, const char* name) {
  if (!object.active_self()) return nullptr;
  // A matching name without a Button does not stop the walk; its children are still searched.
  if (object.name() == name && object.get_component<Button>() != nullptr)
    return const_cast<GameObject*>(&object);
  for (const ObjectRef& child : object.children())
    if (GameObject* found = shown_button_named(*child, name)) return found;
  return nullptr;
}

}  // namespace

InputMapper::InputMapper(World& world, std::unique_ptr<InputActionAsset> bindings)
    : world_(world), bindings_(std::move(bindings)) {
  // Without bindings the mapper still handles events; move_ and look_ stay null, which
  // before_frame checks.
  if (bindings_ == nullptr) return;
  auto map = bindings_->find_action_map("Desktop");
  if (!map) {
    Log::error(map.error());
    return;
  }
  auto action = [&](const char* name) -> InputAction* {
    auto found = (*map)->find_action(name);
    if (!found) {
      Log::error(found.error());
      return nullptr;
    }
    return *found;
  };
  move_ = action("Move");
  look_ = action("Look");
  // Keys the game reads from its on-screen controls: the bound buttons hold them as a finger
  // on the shown key would.
  for (auto [name, key] :
       {std::pair{"PickUp", 'e'}, std::pair{"Throw", 't'}, std::pair{"Place", 'p'}})
    if (InputAction* a = action(name)) {
      // Queued rather than done here, so the button moves in before_frame. `key` is copied into
      // the lambdas because they outlive the loop.
      a->started().add([this, key = key](const InputAction::CallbackContext&) {
        deferred_.emplace_back([this, key] { press_key_button(key, true); });
      });
      a->canceled().add([this, key = key](const InputAction::CallbackContext&) {
        deferred_.emplace_back([this, key] { press_key_button(key, false); });
      });
    }
  // Rotate holds the input system's R key itself, with no on-screen button involved.
  if (InputAction* rotate = action("Rotate")) {
    rotate->started().add([this](const InputAction::CallbackContext&) {
      deferred_.emplace_back([this] { input_of(world_).key_down(Key::r); });
    });
    rotate->canceled().add([this](const InputAction::CallbackContext&) {
      deferred_.emplace_back([this] { input_of(world_).key_up(Key::r); });
    });
  }
  if (InputAction* pause = action("Pause"))
    pause->performed().add([this](const InputAction::CallbackContext&) {
      // Start closes the pause panel when it is open, else opens it; Escape is the game's own.
      deferred_.emplace_back([this] { click_named("Resume"); });
    });
  // Enabled after the callbacks are attached, so no action can fire before its handler is there.
  bindings_->enable();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_controller(i);
}

InputMapper::~InputMapper() {
  // The asset's callbacks capture this and push to deferred_, a member that would otherwise be
  // destroyed before bindings_. Dropping the asset first keeps the queue alive for as long as a
  // callback could run.
  bindings_.reset();
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

// The router gets a scaled rate, 0.18 per pixel at a sensitivity of 1.5, while the Look action is
// scaled in before_frame from the stored copy.
void InputMapper::set_tuning(const InputTuning& tuning) {
  tuning_ = tuning;
  touch_router_of(world_).sticks().left_handed = tuning.left_handed;
  touch_router_of(world_).sticks().look_per_pixel = 0.12f * tuning.look_sensitivity;
}

// `index` is SDL's device index, which both the startup loop and the device-added event supply.
// The first controller that opens is kept and later ones are ignored.
void InputMapper::open_controller(int index) {
  if (controller_ != nullptr || !SDL_IsGameController(index)) return;
  controller_ = SDL_GameControllerOpen(index);
  if (controller_ != nullptr)
    Log::info(std::string("gamepad: ") + SDL_GameControllerName(controller_));
}

// For an 800 by 600 window drawn at 1600 by 1200, the point (100, 50) scales to (200, 100) and
// flips to (200, 1100). A window with a zero side is taken at scale 1, which avoids dividing by
// zero.
glm::vec2 InputMapper::to_pixel(float x, float y, glm::vec2 pixels, glm::vec2 window) const {
  // SDL counts from the top left in window units; the game from the bottom left in pixels.
  const glm::vec2 scale = window.x > 0 && window.y > 0 ? pixels / window : glm::vec2(1.0f);
  return {x * scale.x, pixels.y - y * scale.y};
}

// Looks in the persistent scene first, then the active one, and stops at the first shown button
// with the key; when there is none, nothing happens.
void InputMapper::press_key_button(char key, bool down) {
  for (const SceneId scene : {kPersistentScene, world_.active_scene()})
    for (const ObjectRef& root : world_.roots(scene))
      if (OnScreenButton* button = shown_key_button(*root, key)) {
        if (down)
          button->press_down();
        else
          button->press_up();
        return;
      }
}

// Both scenes are searched for `name` before "Pause" is tried, so "Resume" wins while it is shown
// and the pause button is pressed otherwise.
void InputMapper::click_named(const char* name) {
  TouchRouter& router = touch_router_of(world_);
  for (const char* candidate : {name, "Pause"})
    for (const SceneId scene : {kPersistentScene, world_.active_scene()})
      for (const ObjectRef& root : world_.roots(scene))
        if (GameObject* button = shown_button_named(*root, candidate)) {
          // As a finger on it: the router finds what lies at the button's middle.
          const glm::vec2 at = router.rect_of(*button).centre();
          // Clear of the mouse's 0 and the 1 to 60 given to real fingers, so this tap is not
          // mistaken for a touch in progress.
          constexpr int kKeyFinger = 90;
          router.began(kKeyFinger, at);
          router.ended(kKeyFinger, at);
          return;
        }
}

void InputMapper::handle(const SDL_Event& event, glm::vec2 pixels, glm::vec2 window) {
  TouchRouter& router = touch_router_of(world_);
  InputSystem& input = input_of(world_);
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so the drawable size alone is
      // enough: (0.25, 0.25) on 1000 by 800 is (250, 600).
      const glm::vec2 at{event.tfinger.x * pixels.x, pixels.y - event.tfinger.y * pixels.y};
      if (event.type == SDL_FINGERDOWN) {
        fingers_[event.tfinger.fingerId] = next_finger_;
        // Counts 1 to 60 and then starts at 1 again, skipping the mouse's 0.
        next_finger_ = next_finger_ % 60 + 1;
      }
      const auto it = fingers_.find(event.tfinger.fingerId);
      // A move or lift whose touch-down was not seen has no router finger and is dropped.
      if (it == fingers_.end()) break;
      if (event.type == SDL_FINGERDOWN) router.began(it->second, at);
      if (event.type == SDL_FINGERMOTION) router.moved(it->second, at);
      if (event.type == SDL_FINGERUP) {
        router.ended(it->second, at);
        fingers_.erase(it);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events; the finger cases deal with those, and taking
      // them here as well would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button == SDL_BUTTON_LEFT) {
        const glm::vec2 at = to_pixel(static_cast<float>(event.button.x),
                                      static_cast<float>(event.button.y), pixels, window);
        // Remembered so that motion reaches the router during a drag and not while hovering.
        mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
        if (mouse_down_)
          router.began(0, at);
        else
          router.ended(0, at);
      }
      if (event.button.button == SDL_BUTTON_RIGHT)
        input.mouse_button(MouseButton::right, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (mouse_down_)
        router.moved(0, to_pixel(static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y), pixels, window));
      // The mouse looks while its right button is held; screen y grows downwards.
      if ((event.motion.state & SDL_BUTTON_RMASK) != 0)
        input.mouse_moved(
            {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat of a held key is not a new press.
      if (event.key.repeat != 0) break;
      if (const auto key = key_of(event.key.keysym.scancode)) {
        if (event.type == SDL_KEYDOWN)
          input.key_down(*key);
        else
          input.key_up(*key);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      open_controller(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto b = button_of(event.cbutton.button))
        input.gamepad_button(*b, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto a = axis_of(event.caxis.axis)) {
        // SDL's y axes grow downwards; the game's stick pushes forward with y up.
        float v = static_cast<float>(event.caxis.value) / 32767.0f;
        if (*a == GamepadAxis::left_y || *a == GamepadAxis::right_y) v = -v;
        // The raw range is -32768 to 32767, so the lowest value divides to slightly beyond -1 and
        // the clamp brings it back.
        input.gamepad_axis(*a, std::clamp(v, -1.0f, 1.0f));
      }
      break;
    default:
      break;
  }
}

void InputMapper::before_frame() {
  // The queue is swapped for an empty one before it runs, so work queued meanwhile waits for the
  // next call instead of changing the list being walked.
  for (const auto& act : std::exchange(deferred_, {})) act();
  InputSystem& input = input_of(world_);
  if (move_ != nullptr) {
    const glm::vec2 move = move_->read_value<glm::vec2>();
    // The bound keys and stick walk; a touch stick in use is left alone while they rest.
    if (move != last_stick_) input.stick_moved(move);
    // Kept so that a change is sent once: the values (0, 1), (0, 1), (0, 0) give two calls, the
    // second one letting the stick go.
    last_stick_ = move;
  }
  if (look_ != nullptr) {
    const glm::vec2 look = look_->read_value<glm::vec2>() * tuning_.look_sensitivity;
    if (look != glm::vec2(0.0f)) input.pointer_moved(look);
  }
}

}  // namespace sk::desktop
