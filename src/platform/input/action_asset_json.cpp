#include "platform/input/action_asset_json.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/input/name_and_parameters.h"
#include "platform/services/json_text.h"

namespace sk {
namespace {

using nlohmann::json;

enum class Need { required, optional };

/// `problem` follows the field's name: "is missing", or ": <what a nested check said>".
InputError field_error(const std::string& where, const char* field, std::string_view problem) {
  const char* gap = problem.starts_with(':') ? "" : " ";
  return InputError{fmt::format("{}: field \"{}\"{}{}", where, field, gap, problem)};
}

InputResult<std::string> read_string(const json& object, const char* field, Need need,
                                     const std::string& where) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (need == Need::required) return field_error(where, field, "is missing");
    return std::string();
  }
  if (!it->is_string())
    return field_error(where, field, fmt::format("must be a string, not {}", it->type_name()));
  return it->get<std::string>();
}

InputResult<bool> read_bool(const json& object, const char* field, const std::string& where) {
  const auto it = object.find(field);
  if (it == object.end()) return false;
  if (!it->is_boolean())
    return field_error(where, field, fmt::format("must be true or false, not {}", it->type_name()));
  return it->get<bool>();
}

/// The array under `field`; a missing optional one reads as empty.
InputResult<const json*> read_array(const json& object, const char* field, Need need,
                                    const std::string& where) {
  static const json empty = json::array();
  const auto it = object.find(field);
  if (it == object.end()) {
    if (need == Need::required) return field_error(where, field, "is missing");
    return &empty;
  }
  if (!it->is_array())
    return field_error(where, field, fmt::format("must be an array, not {}", it->type_name()));
  return &*it;
}

std::optional<InputActionType> action_type_from_name(std::string_view name) {
  for (auto type : {InputActionType::button, InputActionType::value, InputActionType::pass_through})
    if (action_type_name(type) == name) return type;
  return std::nullopt;
}

InputResult<std::optional<PressInteraction>> read_interactions(const std::string& text,
                                                               const std::string& where) {
  auto press = parse_interactions(text);
  if (!press) return field_error(where, "interactions", fmt::format(": {}", press.error()));
  return press;
}

// No processor is supported yet; any named one is refused rather than silently skipped.
InputResult<void> check_processors(const std::string& text, const std::string& where) {
  auto entries = parse_name_and_parameters(text);
  if (!entries) return field_error(where, "processors", fmt::format(": {}", entries.error()));
  if (!entries->empty())
    return field_error(
        where, "processors",
        fmt::format("names processor '{}', which is not supported", entries->front().name));
  return {};
}

InputResult<InputActionDef> read_action(const json& object, const std::string& map_where,
                                        std::size_t index) {
  std::string where = fmt::format("{}: action {}", map_where, index);
  if (!object.is_object())
    return InputError{fmt::format("{}: must be an object, not {}", where, object.type_name())};
  auto name = read_string(object, "name", Need::required, where);
  if (!name) return InputError{name.error()};
  if (name->empty()) return field_error(where, "name", "is empty");
  where = fmt::format("{}: action '{}'", map_where, *name);

  InputActionDef action;
  action.name = std::move(name.value());
  auto type = read_string(object, "type", Need::required, where);
  if (!type) return InputError{type.error()};
  const auto known_type = action_type_from_name(*type);
  if (!known_type)
    return field_error(
        where, "type",
        fmt::format("is '{}'; it must be \"Button\", \"Value\" or \"PassThrough\"", *type));
  action.type = *known_type;

  for (auto [field, target] : {std::pair{"id", &action.id},
                               std::pair{"expectedControlType", &action.expected_control_type},
                               std::pair{"processors", &action.processors},
                               std::pair{"interactions", &action.interactions}}) {
    auto text = read_string(object, field, Need::optional, where);
    if (!text) return InputError{text.error()};
    *target = std::move(text.value());
  }
  if (auto check = check_processors(action.processors, where); !check)
    return InputError{check.error()};
  auto press = read_interactions(action.interactions, where);
  if (!press) return InputError{press.error()};
  action.press = *press;
  auto initial_state_check = read_bool(object, "initialStateCheck", where);
  if (!initial_state_check) return InputError{initial_state_check.error()};
  action.initial_state_check = *initial_state_check;
  return action;
}

InputResult<InputBindingDef> read_binding(const json& object, const InputActionMapDef& map,
                                          const std::string& map_where, std::size_t index) {
  std::string where = fmt::format("{}: binding {}", map_where, index);
  if (!object.is_object())
    return InputError{fmt::format("{}: must be an object, not {}", where, object.type_name())};
  auto path = read_string(object, "path", Need::required, where);
  if (!path) return InputError{path.error()};
  where = fmt::format("{}: binding {} '{}'", map_where, index, *path);

  InputBindingDef binding;
  binding.path = std::move(path.value());
  auto action = read_string(object, "action", Need::required, where);
  if (!action) return InputError{action.error()};
  binding.action = std::move(action.value());
  for (auto [field, target] :
       {std::pair{"name", &binding.name}, std::pair{"id", &binding.id},
        std::pair{"interactions", &binding.interactions},
        std::pair{"processors", &binding.processors}, std::pair{"groups", &binding.groups}}) {
    auto text = read_string(object, field, Need::optional, where);
    if (!text) return InputError{text.error()};
    *target = std::move(text.value());
  }
  for (auto [field, target] : {std::pair{"isComposite", &binding.is_composite},
                               std::pair{"isPartOfComposite", &binding.is_part_of_composite}}) {
    auto flag = read_bool(object, field, where);
    if (!flag) return InputError{flag.error()};
    *target = *flag;
  }
  if (binding.is_composite || binding.is_part_of_composite)
    return InputError{fmt::format("{}: composite bindings are not supported", where)};
  if (binding.path.empty()) return field_error(where, "path", "is empty");

  const InputActionDef* target = nullptr;
  for (const InputActionDef& candidate : map.actions)
    if (candidate.name == binding.action) target = &candidate;
  if (target == nullptr)
    return field_error(
        where, "action",
        fmt::format("names '{}', which map '{}' does not have", binding.action, map.name));

  if (auto check = check_processors(binding.processors, where); !check)
    return InputError{check.error()};
  auto press = read_interactions(binding.interactions, where);
  if (!press) return InputError{press.error()};
  binding.press = *press;
  if (binding.press && target->press)
    return InputError{fmt::format(
        "{}: has an interaction and so has its action '{}'; only one interaction is supported",
        where, target->name)};
  return binding;
}

InputResult<InputActionMapDef> read_map(const json& object, const std::string& asset_where,
                                        std::size_t index) {
  std::string where = fmt::format("{}: map {}", asset_where, index);
  if (!object.is_object())
    return InputError{fmt::format("{}: must be an object, not {}", where, object.type_name())};
  auto name = read_string(object, "name", Need::required, where);
  if (!name) return InputError{name.error()};
  if (name->empty()) return field_error(where, "name", "is empty");
  where = fmt::format("{}: map '{}'", asset_where, *name);

  InputActionMapDef map;
  map.name = std::move(name.value());
  auto id = read_string(object, "id", Need::optional, where);
  if (!id) return InputError{id.error()};
  map.id = std::move(id.value());

  auto actions = read_array(object, "actions", Need::optional, where);
  if (!actions) return InputError{actions.error()};
  for (std::size_t i = 0; i < actions.value()->size(); ++i) {
    auto action = read_action((**actions)[i], where, i);
    if (!action) return InputError{action.error()};
    for (const InputActionDef& earlier : map.actions)
      if (earlier.name == action->name)
        return InputError{fmt::format("{}: two actions are named '{}'", where, earlier.name)};
    map.actions.push_back(std::move(action.value()));
  }

  auto bindings = read_array(object, "bindings", Need::optional, where);
  if (!bindings) return InputError{bindings.error()};
  for (std::size_t i = 0; i < bindings.value()->size(); ++i) {
    auto binding = read_binding((**bindings)[i], map, where, i);
    if (!binding) return InputError{binding.error()};
    for (const InputBindingDef& earlier : map.bindings)
      if (binding->press && earlier.press && earlier.action == binding->action)
        return InputError{fmt::format(
            "{}: binding {} '{}': action '{}' has an interaction on another binding already; "
            "only one interaction is supported",
            where, i, binding->path, binding->action)};
    map.bindings.push_back(std::move(binding.value()));
  }
  return map;
}

}  // namespace

InputResult<InputActionAssetDef> parse_action_asset(std::string_view json_text) {
  auto parsed = parse_json_text(json_text);
  if (!parsed) return InputError{fmt::format("action asset: malformed JSON: {}", parsed.error())};
  const json& root = parsed.value();
  if (!root.is_object())
    return InputError{
        fmt::format("action asset: the text must hold a JSON object, not {}", root.type_name())};

  auto name = read_string(root, "name", Need::required, "action asset");
  if (!name) return InputError{name.error()};
  const std::string where = fmt::format("action asset '{}'", *name);
  InputActionAssetDef asset;
  asset.name = std::move(name.value());

  auto maps = read_array(root, "maps", Need::required, where);
  if (!maps) return InputError{maps.error()};
  for (std::size_t i = 0; i < maps.value()->size(); ++i) {
    auto map = read_map((**maps)[i], where, i);
    if (!map) return InputError{map.error()};
    for (const InputActionMapDef& earlier : asset.maps)
      if (earlier.name == map->name)
        return InputError{fmt::format("{}: two maps are named '{}'", where, earlier.name)};
    asset.maps.push_back(std::move(map.value()));
  }

  auto schemes = read_array(root, "controlSchemes", Need::optional, where);
  if (!schemes) return InputError{schemes.error()};
  for (std::size_t i = 0; i < schemes.value()->size(); ++i) {
    const json& scheme = (**schemes)[i];
    const std::string scheme_where = fmt::format("{}: control scheme {}", where, i);
    if (!scheme.is_object())
      return InputError{
          fmt::format("{}: must be an object, not {}", scheme_where, scheme.type_name())};
    auto scheme_name = read_string(scheme, "name", Need::required, scheme_where);
    if (!scheme_name) return InputError{scheme_name.error()};
    asset.control_schemes.push_back(std::move(scheme_name.value()));
  }
  return asset;
}

}  // namespace sk
