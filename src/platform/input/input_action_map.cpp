/*
 * Keeps a group of owned actions that are found by name and switched together. The enabled state
 * lives in the actions alone, so the map has none of its own to keep in step.
 */
#include "platform/input/input_action_map.h"

#include <fmt/format.h>

namespace sk {

InputActionMap::InputActionMap(const InputActionMapDef& def,
                               std::vector<std::unique_ptr<InputAction>> actions)
    : name_(def.name), id_(def.id), bindings_(def.bindings), actions_(std::move(actions)) {}

InputResult<InputAction*> InputActionMap::find_action(std::string_view name) {
  for (const auto& action : actions_)
    if (action->name() == name) return action.get();
  // The message names both the map and the missing action.
  return InputError{fmt::format("action map '{}' has no action '{}'", name_, name)};
}

void InputActionMap::enable() {
  for (const auto& action : actions_) action->enable();
}

void InputActionMap::disable() {
  for (const auto& action : actions_) action->disable();
}

// One enabled action is enough; a map without actions reports false.
bool InputActionMap::enabled() const {
  for (const auto& action : actions_)
    if (action->enabled()) return true;
  return false;
}

void InputActionMap::detach() {
  for (const auto& action : actions_) action->detach();
}

}  // namespace sk
