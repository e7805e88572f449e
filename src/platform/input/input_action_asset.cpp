#include "platform/input/input_action_asset.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "platform/input/action_asset_json.h"
#include "platform/input/input_system.h"
#include "platform/services/text_file.h"

namespace sk {
namespace {

/// The action's interaction: its own, or else the one on a binding.
std::optional<PressInteraction> interaction_of(const InputActionDef& action,
                                               const InputActionMapDef& map) {
  if (action.press) return action.press;
  for (const InputBindingDef& binding : map.bindings)
    if (binding.action == action.name && binding.press) return binding.press;
  return std::nullopt;
}

bool accepts(std::string_view expected, ControlType type) {
  return expected.empty() || expected == control_type_name(type);
}

/// The controls of each action's bindings, in binding order; nothing is changed until all
/// of them resolve.
InputResult<std::vector<std::vector<Control*>>> resolve_bindings(InputSystem& system,
                                                                 const InputActionAssetDef& def,
                                                                 const InputActionMapDef& map) {
  std::vector<std::vector<Control*>> controls(map.actions.size());
  for (std::size_t b = 0; b < map.bindings.size(); ++b) {
    const InputBindingDef& binding = map.bindings[b];
    const std::string where = fmt::format("action asset '{}': map '{}': binding {} '{}'", def.name,
                                          map.name, b, binding.path);
    Control* control = system.find_control(binding.path);
    if (control == nullptr) return InputError{fmt::format("{}: no such control", where)};
    for (std::size_t a = 0; a < map.actions.size(); ++a) {
      const InputActionDef& action = map.actions[a];
      if (action.name != binding.action) continue;
      if (!accepts(action.expected_control_type, control->type()))
        return InputError{fmt::format("{}: the control is a {}; action '{}' expects \"{}\"", where,
                                      control_type_name(control->type()), action.name,
                                      action.expected_control_type)};
      if (std::find(controls[a].begin(), controls[a].end(), control) == controls[a].end())
        controls[a].push_back(control);
    }
  }
  return controls;
}

}  // namespace

InputResult<std::unique_ptr<InputActionAsset>> InputActionAsset::from_json(
    InputSystem& system, std::string_view json_text) {
  auto def = parse_action_asset(json_text);
  if (!def) return InputError{def.error()};

  std::vector<std::vector<std::vector<Control*>>> controls;
  for (const InputActionMapDef& map : def->maps) {
    auto resolved = resolve_bindings(system, *def, map);
    if (!resolved) return InputError{resolved.error()};
    controls.push_back(std::move(resolved.value()));
  }

  std::vector<std::unique_ptr<InputActionMap>> maps;
  for (std::size_t m = 0; m < def->maps.size(); ++m) {
    const InputActionMapDef& map = def->maps[m];
    std::vector<std::unique_ptr<InputAction>> actions;
    for (std::size_t a = 0; a < map.actions.size(); ++a)
      actions.push_back(std::make_unique<InputAction>(
          system, map.actions[a], std::move(controls[m][a]), interaction_of(map.actions[a], map)));
    maps.push_back(std::make_unique<InputActionMap>(map, std::move(actions)));
  }
  return std::unique_ptr<InputActionAsset>(new InputActionAsset(
      system, std::move(def->name), std::move(def->control_schemes), std::move(maps)));
}

InputResult<std::unique_ptr<InputActionAsset>> InputActionAsset::from_file(
    InputSystem& system, const std::filesystem::path& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored))
    return InputError{fmt::format("{}: cannot open the action asset file", path.string())};
  auto text = read_text_file(path);
  if (!text)
    return InputError{
        fmt::format("{}: cannot read the action asset file: {}", path.string(), text.error())};
  auto asset = from_json(system, text.value());
  if (!asset) return InputError{fmt::format("{}: {}", path.string(), asset.error())};
  return asset;
}

InputActionAsset::InputActionAsset(InputSystem& system, std::string name,
                                   std::vector<std::string> schemes,
                                   std::vector<std::unique_ptr<InputActionMap>> maps)
    : system_(&system),
      name_(std::move(name)),
      control_schemes_(std::move(schemes)),
      maps_(std::move(maps)) {
  system_->add_asset(*this);
}

InputActionAsset::~InputActionAsset() {
  if (system_ == nullptr) return;
  system_->remove_asset(*this);
  detach();
}

void InputActionAsset::detach() {
  for (const auto& map : maps_) map->detach();
  system_ = nullptr;
}

InputResult<InputActionMap*> InputActionAsset::find_action_map(std::string_view name) {
  for (const auto& map : maps_)
    if (map->name() == name) return map.get();
  return InputError{fmt::format("action asset '{}' has no action map '{}'", name_, name)};
}

void InputActionAsset::enable() {
  for (const auto& map : maps_) map->enable();
}

void InputActionAsset::disable() {
  for (const auto& map : maps_) map->disable();
}

bool InputActionAsset::enabled() const {
  for (const auto& map : maps_)
    if (map->enabled()) return true;
  return false;
}

}  // namespace sk
