/*
 * Registers an on-screen button with the world's input when enabled, then passes finger presses
 * and releases on to it. The resolved name ties the steps together, so it has to stay the same
 * from enabling to release. Failures are logged with the object's name and go no further.
 */
#include "interaction/on_screen_button.h"

#include <string_view>

#include "platform/controls/input_service.h"
#include "platform/input/key.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

std::string OnScreenButton::name() const {
  return button_name.empty() ? game_object().name() : button_name;
}

void OnScreenButton::on_enable() {
  const std::string_view path = control_path;
  const std::string_view prefix = kKeyboardPrefix;
  // A path shorter than the prefix just fails to match. The second substr runs only after a match,
  // so its start is never past the end.
  const std::optional<Key> key = path.substr(0, prefix.size()) == prefix
                                     ? key_from_name(path.substr(prefix.size()))
                                     : std::nullopt;
  if (!key) {
    Log::error(fmt::format("{} on '{}': control_path '{}' names no key (expected '{}<key>')",
                           kTypeName, game_object().name(), control_path, kKeyboardPrefix));
    return;
  }
  OnScreenControls& controls = input_of(world()).on_screen();
  // Enabling again stops here, so a control_path changed since then does not rebind the button.
  if (controls.find_button(name())) return;
  if (auto added = controls.add_button(name(), *key); !added)
    Log::error(fmt::format("{} on '{}': {}", kTypeName, game_object().name(), added.error()));
}

void OnScreenButton::press_down() {
  if (auto pressed = input_of(world()).on_screen_button_down(name()); !pressed)
    Log::error(fmt::format("{} on '{}': {}", kTypeName, game_object().name(), pressed.error()));
}

void OnScreenButton::press_up() {
  if (auto released = input_of(world()).on_screen_button_up(name()); !released)
    Log::error(fmt::format("{} on '{}': {}", kTypeName, game_object().name(), released.error()));
}

void OnScreenButton::visit(FieldVisitor& v) {
  v("control_path", control_path);
  v("button_name", button_name);
  v("caption", caption);
}

}  // namespace sk
