/*
 * Turns asset JSON into live action maps whose bindings point at an InputSystem's controls, then
 * looks those maps up and switches them on and off as a group. Text read from a file goes through
 * the same path as text passed in directly: it is parsed, the bindings of all maps are resolved,
 * and only then are actions built, so a bad binding fails the load before any action exists. A
 * finished asset registers itself with the system, and that link ends in its destructor or in an
 * earlier detach().
 */
#include "platform/input/input_action_asset.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "platform/input/action_asset_json.h"
#include "platform/input/input_system.h"

#include "platform/services/text_excerpt.h"
#include "platform/services/text_file.h"

namespace sk {
namespace {

/// The action's interactions: its own, or else those of its bindings.
std::vector<InteractionDef> interactions_of(const InputActionDef& action,
                                            const InputActionMapDef& map) {
  if (!action.interaction_list.empty()) return action.interaction_list;
  // The first binding that has interactions speaks for the whole action, so they also apply to the
  // action's other bindings.
  for (const InputBindingDef& binding : map.bindings)
    if (binding.action == action.name && !binding.interaction_list.empty())
      return binding.interaction_list;
  return {};
}

// No expectation admits every type; otherwise the names must match exactly, letter case included.
// The exception goes one way: "Axis" takes a button, but "Button" refuses an axis.
bool accepts(std::string_view expected, ControlType type) {
  return expected.empty() || expected == control_type_name(type) ||
         // A button's or an axis's value is one number either way.
         (expected == "Axis" && type == ControlType::button);
}

/// The processors a value of `type` goes through must be of its kind.
InputResult<void> check_processor_kinds(const std::vector<ProcessorDef>& list, ControlType type,
                                        const std::string& where) {
  // A touch goes with the vectors because it holds a position, so a number processor on a touch is
  // an error.
  const bool vector = type == ControlType::vector2 || type == ControlType::touch;
  for (const ProcessorDef& p : list)
    if (p.on_vectors() != vector)
      return InputError{fmt::format("{}: processor '{}' works on {}, but the value is a {}", where,
                                    processor_name(p.kind), p.on_vectors() ? "vectors" : "numbers",
                                    control_type_name(type))};
  return {};
}

/// The bindings of each action, in binding order; nothing is changed until all of them resolve.
InputResult<std::vector<std::vector<InputAction::Binding>>> resolve_bindings(
    InputSystem& system, const InputActionAssetDef& def, const InputActionMapDef& map) {
  // bound[a] belongs to map.actions[a], and from_json relies on the same index. An action without
  // bindings keeps an empty list.
  std::vector<std::vector<InputAction::Binding>> bound(map.actions.size());
  const std::string asset =
      def.name.empty() ? "action asset" : fmt::format("action asset '{}'", text_excerpt(def.name));
  for (std::size_t b = 0; b < map.bindings.size(); ++b) {
    const InputBindingDef& binding = map.bindings[b];
    // The index counts from zero and tells apart two bindings with the same path.
    const std::string where = fmt::format("{}: map '{}': binding {} '{}'", asset,
                                          text_excerpt(map.name), b, text_excerpt(binding.path));
    InputAction::Binding out;
    ControlType type = ControlType::button;
    if (binding.composite) {
      out.composite = binding.composite;
      for (const CompositePartDef& part : binding.composite->parts) {
        Control* control = system.find_control(part.path);
        const std::string part_where =
            fmt::format("{}: part '{}' '{}'", where, part.part, text_excerpt(part.path));
        if (control == nullptr) return InputError{fmt::format("{}: no such control", part_where)};
        if (control->type() != ControlType::button && control->type() != ControlType::axis)
          return InputError{
              fmt::format("{}: the control is a {}; a part must be a Button or an Axis", part_where,
                          control_type_name(control->type()))};
        if (auto kinds = check_processor_kinds(part.processor_list, control->type(), part_where);
            !kinds)
          return InputError{kinds.error()};
        // Any failure has returned by now, so out.parts[i] is the control of composite->parts[i],
        // the order Binding::parts promises.
        out.parts.push_back(control);
      }
      // out.control stays null, since the action makes a composite's control itself. Its type is
      // worked out here because the checks below need it.
      type =
          binding.composite->kind == CompositeKind::axis ? ControlType::axis : ControlType::vector2;
    } else {
      out.control = system.find_control(binding.path);
      if (out.control == nullptr) return InputError{fmt::format("{}: no such control", where)};
      type = out.control->type();
    }
    for (std::size_t a = 0; a < map.actions.size(); ++a) {
      const InputActionDef& action = map.actions[a];
      if (action.name != binding.action) continue;
      if (!accepts(action.expected_control_type, type))
        return InputError{fmt::format("{}: the control is a {}; action '{}' expects \"{}\"", where,
                                      control_type_name(type), text_excerpt(action.name),
                                      text_excerpt(action.expected_control_type))};
      // A copy, because the processors added next depend on the action.
      InputAction::Binding entry = out;
      entry.processors = binding.processor_list;
      entry.processors.insert(entry.processors.end(), action.processor_list.begin(),
                              action.processor_list.end());
      // Checks the joined list, binding's first: [p] on the binding and [q, r] on the action give
      // [p, q, r]. An action's number processor therefore also rejects a vector binding.
      if (auto kinds = check_processor_kinds(entry.processors, type, where); !kinds)
        return InputError{kinds.error()};
      // The same control bound twice is heard once.
      const bool twice =
          !entry.composite &&
          std::any_of(bound[a].begin(), bound[a].end(), [&](const InputAction::Binding& e) {
            return !e.composite && e.control == entry.control;
          });
      // The first binding to a control wins, and a later one is dropped along with its processors.
      // Composites are exempt: their controls are all null here, so comparing pointers would take
      // any two for the same.
      if (!twice) bound[a].push_back(std::move(entry));
    }
  }
  return bound;
}

}  // namespace

InputResult<std::unique_ptr<InputActionAsset>> InputActionAsset::from_json(
    InputSystem& system, std::string_view json_text) {
  auto def = parse_action_asset(json_text);
  if (!def) return InputError{def.error()};

  // Indexed by map, then action, in the order of def->maps.
  std::vector<std::vector<std::vector<InputAction::Binding>>> controls;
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
          system, map.actions[a], std::move(controls[m][a]), interactions_of(map.actions[a], map)));
    maps.push_back(std::make_unique<InputActionMap>(map, std::move(actions)));
  }
  // The name is moved out only now, as resolve_bindings quotes it in its errors.
  return std::unique_ptr<InputActionAsset>(new InputActionAsset(
      system, std::move(def->name), std::move(def->control_schemes), std::move(maps)));
}

InputResult<std::unique_ptr<InputActionAsset>> InputActionAsset::from_file(
    InputSystem& system, const std::filesystem::path& path) {
  // With an error code, exists() returns false instead of throwing when the path cannot be
  // examined, so that case gets the same message as a missing file.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored))
    return InputError{fmt::format("{}: cannot open the action asset file", path.string())};
  auto text = read_text_file(path);
  if (!text)
    return InputError{
        fmt::format("{}: cannot read the action asset file: {}", path.string(), text.error())};
  auto asset = from_json(system, text.value());
  if (!asset) return InputError{fmt::format("{}: {}", path.string(), asset.error())};
  // A file of the older layout is named by its file.
  if (asset.value()->name_.empty()) asset.value()->name_ = path.stem().string();
  return asset;
}

InputActionAsset::InputActionAsset(InputSystem& system, std::string name,
                                   std::vector<std::string> schemes,
                                   std::vector<std::unique_ptr<InputActionMap>> maps)
    : system_(&system),
      name_(std::move(name)),
      control_schemes_(std::move(schemes)),
      maps_(std::move(maps)) {
  // Comes last, when all members are set, because the system is handed this very object.
  system_->add_asset(*this);
}

InputActionAsset::~InputActionAsset() {
  // A null system means detach() has already run, so the system may be gone and must not be
  // touched.
  if (system_ == nullptr) return;
  // Must come before detach(), which clears system_.
  system_->remove_asset(*this);
  detach();
}

void InputActionAsset::detach() {
  for (const auto& map : maps_) map->detach();
  system_ = nullptr;
}

// The name must match exactly. The map stays owned by the asset, so the pointer is good only as
// long as the asset lives.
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

// One enabled map is enough, so true does not mean that all are; an asset without maps gives false
// even after enable().
bool InputActionAsset::enabled() const {
  for (const auto& map : maps_)
    if (map->enabled()) return true;
  return false;
}

}  // namespace sk
