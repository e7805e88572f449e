/*
 * Turns the JSON text of an action asset into an InputActionAssetDef, or into an InputError whose
 * message leads from the asset down to the field that was refused. parse_action_asset reads the
 * maps, then the control schemes; read_map reads its actions before its bindings, because a
 * binding must name an action the map already holds. Each reader is given a `where` string naming
 * its place, and the first error is handed up through every caller, so no half-read asset comes
 * out. Composite parts are folded into the composite listed before them. Binding groups are
 * checked last, when the schemes are known.
 */
#include "platform/input/action_asset_json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/input/name_and_parameters.h"
#include "platform/input/text_compare.h"
#include "platform/services/json_text.h"
#include "platform/services/text_excerpt.h"

namespace sk {
namespace {

using nlohmann::json;

// Decides only what a missing field means; a field that is present with the wrong JSON type is an
// error either way.
enum class Need { required, optional };

/// Text from the file in a message: short, its bad bytes escaped.
std::string excerpt_of(std::string_view text) {
  return text_excerpt(text, kNameExcerptChars);
}

/// `problem` follows the field's name: "is missing", or ": <what a nested check said>".
InputError field_error(const std::string& where, const char* field, std::string_view problem) {
  // "is missing" gives `field "name" is missing`, while a problem starting with a colon joins on
  // directly, as in `field "path": mode must be ...`.
  const char* gap = problem.starts_with(':') ? "" : " ";
  return InputError{fmt::format("{}: field \"{}\"{}{}", where, field, gap, problem)};
}

// A missing optional field and one holding "" both come back empty, and callers use that emptiness
// to try an older field name or a default. A JSON null counts as present, so it is refused as not
// being a string.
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

// A missing flag reads as false. Only JSON true and false are taken; 1 or "true" is an error.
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
  // Static because its address is returned and must outlive the call.
  static const json empty = json::array();
  const auto it = object.find(field);
  if (it == object.end()) {
    if (need == Need::required) return field_error(where, field, "is missing");
    return &empty;
  }
  if (!it->is_array())
    return field_error(where, field, fmt::format("must be an array, not {}", it->type_name()));
  // Points into the parsed document, so it is valid only while that document lives;
  // parse_action_asset keeps it until the asset is built.
  return &*it;
}

// Compares with the spellings action_type_name gives, case included. A new InputActionType must be
// added to this list too, or files naming it are refused.
std::optional<InputActionType> action_type_from_name(std::string_view name) {
  for (auto type : {InputActionType::button, InputActionType::value, InputActionType::pass_through})
    if (action_type_name(type) == name) return type;
  return std::nullopt;
}

// The nested message is passed with a leading colon, so field_error puts no space between it and
// the field's name.
InputResult<std::vector<InteractionDef>> read_interactions(const std::string& text,
                                                           const std::string& where) {
  auto list = parse_interaction_list(text);
  if (!list) return field_error(where, "interactions", fmt::format(": {}", list.error()));
  return list;
}

InputResult<std::vector<ProcessorDef>> read_processors(const std::string& text,
                                                       const std::string& where) {
  auto list = parse_processor_list(text);
  if (!list) return field_error(where, "processors", fmt::format(": {}", list.error()));
  return list;
}

// Later presses stay in the interaction list but do not reach `press`; a list without any gives
// nullopt.
std::optional<PressInteraction> first_press(const std::vector<InteractionDef>& list) {
  for (const InteractionDef& i : list)
    if (i.kind == InteractionKind::press) return PressInteraction{i.behavior, i.press_point};
  return std::nullopt;
}

/// The action's type. Files of the older layout have none: an action marked "passThrough" is
/// one, an action expecting a button is a button, any other a value.
InputResult<InputActionType> read_type(const json& object, const std::string& expected,
                                       const std::string& where) {
  // A type that is present decides alone; the older fields are looked at only when it is missing.
  const auto it = object.find("type");
  if (it == object.end()) {
    // A "passThrough" that is not a boolean counts as not set. One that is true wins even when the
    // action expects a button.
    const auto pass = object.find("passThrough");
    if (pass != object.end() && pass->is_boolean() && pass->get<bool>())
      return InputActionType::pass_through;
    return expected == "Button" ? InputActionType::button : InputActionType::value;
  }
  if (!it->is_string())
    return field_error(where, "type", fmt::format("must be a string, not {}", it->type_name()));
  const auto known = action_type_from_name(it->get<std::string>());
  if (!known)
    return field_error(where, "type",
                       fmt::format("is '{}'; it must be \"Button\", \"Value\" or \"PassThrough\"",
                                   excerpt_of(it->get<std::string>())));
  // Names outside the three were refused above, so the optional holds a value here.
  return *known;
}

// Reads one action and leaves the check for duplicate names to read_map, which sees its siblings.
// `index` serves only for messages about an action whose name has not been read yet.
InputResult<InputActionDef> read_action(const json& object, const std::string& map_where,
                                        std::size_t index) {
  std::string where = fmt::format("{}: action {}", map_where, index);
  if (!object.is_object())
    return InputError{fmt::format("{}: must be an object, not {}", where, object.type_name())};
  auto name = read_string(object, "name", Need::required, where);
  if (!name) return InputError{name.error()};
  // Names must not be empty: with that, a binding whose action is "" can never match one in
  // read_binding.
  if (name->empty()) return field_error(where, "name", "is empty");
  where = fmt::format("{}: action '{}'", map_where, excerpt_of(*name));

  InputActionDef action;
  // Moved out only now, because the line above still reads the name to build `where`.
  action.name = std::move(name.value());
  // Each pair ties a JSON field to the member it fills, so the four optional texts share one path
  // for reading and errors. A further text field needs only another pair.
  for (auto [field, target] : {std::pair{"id", &action.id},
                               std::pair{"expectedControlType", &action.expected_control_type},
                               std::pair{"processors", &action.processors},
                               std::pair{"interactions", &action.interactions}}) {
    auto text = read_string(object, field, Need::optional, where);
    if (!text) return InputError{text.error()};
    *target = std::move(text.value());
  }
  // The older layout names the expected control "expectedControlLayout".
  if (action.expected_control_type.empty()) {
    // Read only when the newer field is absent or empty. If a file has both, the newer one wins
    // and this one is not even checked for its type.
    auto layout = read_string(object, "expectedControlLayout", Need::optional, where);
    if (!layout) return InputError{layout.error()};
    action.expected_control_type = std::move(layout.value());
  }
  // Must follow the fallback above: without a "type", the expected control decides between button
  // and value, and an older file gives it only as "expectedControlLayout".
  auto type = read_type(object, action.expected_control_type, where);
  if (!type) return InputError{type.error()};
  action.type = *type;

  auto processors = read_processors(action.processors, where);
  if (!processors) return InputError{processors.error()};
  action.processor_list = std::move(processors.value());
  auto interactions = read_interactions(action.interactions, where);
  if (!interactions) return InputError{interactions.error()};
  action.interaction_list = std::move(interactions.value());
  // Taken from the stored list, since `interactions` has been moved from by now.
  action.press = first_press(action.interaction_list);
  auto initial_state_check = read_bool(object, "initialStateCheck", where);
  if (!initial_state_check) return InputError{initial_state_check.error()};
  action.initial_state_check = *initial_state_check;
  return action;
}

/// A composite's kind and parameters from its binding's path: "2DVector(mode=2)", "Dpad",
/// "1DAxis(minValue=-1,maxValue=1,whichSideWins=0)".
InputResult<CompositeDef> read_composite(const std::string& path, const std::string& where) {
  // The path has to parse into exactly one entry; none or several are refused with the same
  // message as text that does not parse.
  auto entries = parse_name_and_parameters(path);
  if (!entries || entries->size() != 1)
    return field_error(where, "path",
                       "must name one composite, \"2DVector\", \"Dpad\" or \"1DAxis\"");
  const NameAndParameters& entry = entries->front();
  CompositeDef def;
  if (equals_ignoring_case(entry.name, "2DVector")) {
    def.kind = CompositeKind::vector2;
  } else if (equals_ignoring_case(entry.name, "Dpad")) {
    // A Dpad has the same parts as a 2DVector and takes the same "mode" parameter, so the two
    // differ below only in `kind`.
    def.kind = CompositeKind::dpad;
  } else if (equals_ignoring_case(entry.name, "1DAxis") ||
             equals_ignoring_case(entry.name, "Axis")) {
    // Both spellings give the same kind. Composite names ignore case, unlike action types and part
    // names, which must match exactly.
    def.kind = CompositeKind::axis;
  } else {
    return field_error(
        where, "path",
        fmt::format("names composite '{}'; known are \"2DVector\", \"Dpad\" and \"1DAxis\"",
                    excerpt_of(entry.name)));
  }
  for (const NamedParameter& p : entry.parameters) {
    const auto is = [&](const char* n) { return equals_ignoring_case(p.name, n); };
    char* end = nullptr;
    // Converted for every parameter, though only the two axis bounds use the number; the other
    // branches look at the text.
    const double number = std::strtod(p.value.c_str(), &end);
    // The whole text must be a finite number: "1.5" passes, "1.5x" stops at the x, and "inf"
    // converts but is not finite. The empty text needs its own test, because strtod then leaves
    // `end` on the terminator, as after a full read.
    const bool numeric =
        !p.value.empty() && end != nullptr && *end == '\0' && std::isfinite(number);
    if (def.kind != CompositeKind::axis && is("mode")) {
      if (p.value != "0" && p.value != "1" && p.value != "2")
        return field_error(where, "path",
                           fmt::format(": mode must be 0, 1 or 2, not '{}'", excerpt_of(p.value)));
      // The text is known to be one digit from 0 to 2, so "2" gives 2, which is
      // VectorMode::analog. The enum's values must keep matching the numbers used in files.
      def.mode = static_cast<VectorMode>(p.value[0] - '0');
    } else if (def.kind == CompositeKind::axis && (is("min_value") || is("max_value")) && numeric) {
      (is("min_value") ? def.min_value : def.max_value) = static_cast<float>(number);
    } else if (def.kind == CompositeKind::axis && is("whichSideWins")) {
      if (p.value != "0" && p.value != "1" && p.value != "2")
        return field_error(
            where, "path",
            fmt::format(": whichSideWins must be 0, 1 or 2, not '{}'", excerpt_of(p.value)));
      // The same digit arithmetic as for the mode: "1" becomes 1, the positive side.
      def.which_side_wins = p.value[0] - '0';
    } else {
      // Catches unknown names, parameters of another kind, such as a mode on an axis, and axis
      // bounds whose value is not a finite number. That last case is why the message quotes the
      // value as well as the name.
      return field_error(
          where, "path",
          fmt::format(": composite '{}' has no parameter '{}' of value '{}'",
                      excerpt_of(entry.name), excerpt_of(p.name), excerpt_of(p.value)));
    }
  }
  // Checked after the loop, since the bounds may come in either order or singly. With only a lower
  // bound of 2 given, the upper one stays at its default of 1 and the composite is refused; equal
  // bounds are refused too.
  if (def.kind == CompositeKind::axis && !(def.min_value < def.max_value))
    return field_error(where, "path", ": min_value must be below max_value");
  return def;
}

// Vectors and dpads share the four directions, so only the axis needs telling apart. The match is
// exact: "Up" is not a part.
bool part_fits(CompositeKind kind, const std::string& part) {
  if (kind == CompositeKind::axis) return part == "negative" || part == "positive";
  return part == "up" || part == "down" || part == "left" || part == "right";
}

// Needs `map.actions` to be complete, because the action is looked up there. What depends on
// neighbouring bindings, such as which composite a part belongs to, is left to read_map.
InputResult<InputBindingDef> read_binding(const json& object, const InputActionMapDef& map,
                                          const std::string& map_where, std::size_t index) {
  std::string where = fmt::format("{}: binding {}", map_where, index);
  if (!object.is_object())
    return InputError{fmt::format("{}: must be an object, not {}", where, object.type_name())};
  auto path = read_string(object, "path", Need::required, where);
  if (!path) return InputError{path.error()};
  where = fmt::format("{}: binding {} '{}'", map_where, index, excerpt_of(*path));

  InputBindingDef binding;
  binding.path = std::move(path.value());
  // Required, but "" is let through here. A part may leave it empty and take its composite's
  // action; for other bindings the lookup below refuses it.
  auto action = read_string(object, "action", Need::required, where);
  if (!action) return InputError{action.error()};
  binding.action = std::move(action.value());
  // The raw interactions text is kept beside the parsed list because read_map compares that text
  // between bindings of one action.
  for (auto [field, target] :
       {std::pair{"name", &binding.name}, std::pair{"id", &binding.id},
        std::pair{"interactions", &binding.interactions},
        std::pair{"processors", &binding.processors}, std::pair{"groups", &binding.groups}}) {
    auto text = read_string(object, field, Need::optional, where);
    if (!text) return InputError{text.error()};
    *target = std::move(text.value());
  }
  // The older layout called interactions "modifiers".
  if (binding.interactions.empty()) {
    // Stored in `interactions` before parsing, so everything after this treats both layouts alike.
    auto modifiers = read_string(object, "modifiers", Need::optional, where);
    if (!modifiers) return InputError{modifiers.error()};
    binding.interactions = std::move(modifiers.value());
  }
  for (auto [field, target] : {std::pair{"isComposite", &binding.is_composite},
                               std::pair{"isPartOfComposite", &binding.is_part_of_composite}}) {
    auto flag = read_bool(object, field, where);
    if (!flag) return InputError{flag.error()};
    *target = *flag;
  }
  // Refused before the branches below: the one for parts returns first and would leave `composite`
  // unset on a binding marked as one.
  if (binding.is_composite && binding.is_part_of_composite)
    return InputError{fmt::format("{}: a binding cannot be a composite and a part of one", where)};
  // read_string only insists that the field is there, so an empty path has to be caught
  // separately.
  if (binding.path.empty()) return field_error(where, "path", "is empty");

  auto processors = read_processors(binding.processors, where);
  if (!processors) return InputError{processors.error()};
  binding.processor_list = std::move(processors.value());
  auto interactions = read_interactions(binding.interactions, where);
  if (!interactions) return InputError{interactions.error()};
  binding.interaction_list = std::move(interactions.value());
  binding.press = first_press(binding.interaction_list);

  // The composite's kind is not known here, so the name is tested against the parts of all kinds.
  // "up" under a 1DAxis passes this test and is refused later in read_map.
  if (binding.is_part_of_composite) {
    if (!part_fits(CompositeKind::vector2, binding.name) &&
        !part_fits(CompositeKind::axis, binding.name))
      return field_error(where, "name",
                         fmt::format("is '{}'; a composite's part is \"up\", \"down\", \"left\", "
                                     "\"right\", \"negative\" or \"positive\"",
                                     excerpt_of(binding.name)));
    // CompositePartDef has no place for interactions, so they would be lost when the part is
    // folded into its composite.
    if (!binding.interaction_list.empty())
      return InputError{fmt::format(
          "{}: a composite's part cannot have interactions; give them to the composite", where)};
    return binding;  // its action is checked against its composite's
  }
  // For a composite the path is not a control's path but its kind and parameters. A plain
  // binding's path is kept as written, with no check of the control it names.
  if (binding.is_composite) {
    auto composite = read_composite(binding.path, where);
    if (!composite) return InputError{composite.error()};
    binding.composite = std::move(composite.value());
  }

  // read_map has refused duplicate action names, so at most one candidate matches. The pointer
  // goes into `map.actions`, which does not change during this call.
  const InputActionDef* target = nullptr;
  for (const InputActionDef& candidate : map.actions)
    if (candidate.name == binding.action) target = &candidate;
  if (target == nullptr)
    return field_error(where, "action",
                       fmt::format("names '{}', which map '{}' does not have",
                                   excerpt_of(binding.action), excerpt_of(map.name)));
  // Interactions may stand on the binding or on its action, but not on both; a pair such as a
  // press on each is refused even if the texts are equal.
  if (!binding.interaction_list.empty() && !target->interaction_list.empty())
    return InputError{
        fmt::format("{}: has interactions and so has its action '{}'; give them to one of the two",
                    where, excerpt_of(target->name))};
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
  where = fmt::format("{}: map '{}'", asset_where, excerpt_of(*name));

  InputActionMapDef map;
  map.name = std::move(name.value());
  auto id = read_string(object, "id", Need::optional, where);
  if (!id) return InputError{id.error()};
  map.id = std::move(id.value());

  auto actions = read_array(object, "actions", Need::optional, where);
  if (!actions) return InputError{actions.error()};
  for (std::size_t i = 0; i < actions.value()->size(); ++i) {
    // The first star opens the result and the second follows the pointer read_array returned,
    // giving the JSON array itself.
    auto action = read_action((**actions)[i], where, i);
    if (!action) return InputError{action.error()};
    // read_binding relies on this uniqueness when it looks up an action by name.
    for (const InputActionDef& earlier : map.actions)
      if (earlier.name == action->name)
        return InputError{
            fmt::format("{}: two actions are named '{}'", where, excerpt_of(earlier.name))};
    map.actions.push_back(std::move(action.value()));
  }

  auto bindings = read_array(object, "bindings", Need::optional, where);
  if (!bindings) return InputError{bindings.error()};
  // An index, not a pointer, because push_back may move the elements of `map.bindings`.
  std::optional<std::size_t> open_composite;  // the composite the parts that follow belong to
  // Ends the run of parts and fails if there were none; with no composite open it does nothing.
  // Reading `composite` here relies on `open_composite` being set only for bindings marked as
  // composites, for which read_binding has filled it.
  const auto close_composite = [&]() -> InputResult<void> {
    if (open_composite && map.bindings[*open_composite].composite->parts.empty())
      return InputError{fmt::format("{}: binding {} '{}': a composite without parts", where,
                                    *open_composite,
                                    excerpt_of(map.bindings[*open_composite].path))};
    open_composite.reset();
    return {};
  };
  for (std::size_t i = 0; i < bindings.value()->size(); ++i) {
    auto binding = read_binding((**bindings)[i], map, where, i);
    if (!binding) return InputError{binding.error()};
    if (binding->is_part_of_composite) {
      const std::string part_where =
          fmt::format("{}: binding {} '{}'", where, i, excerpt_of(binding->path));
      // Parts must follow their composite directly: any other binding in between closes it, and a
      // part after that ends up here.
      if (!open_composite)
        return InputError{fmt::format("{}: a composite's part follows no composite", part_where)};
      // This reference holds until `continue`, as nothing is added to `map.bindings` on this path.
      InputBindingDef& composite = map.bindings[*open_composite];
      // An empty action means the composite's own; a different one is an error, since a part has
      // no action apart from its composite.
      if (!binding->action.empty() && binding->action != composite.action)
        return field_error(part_where, "action",
                           fmt::format("names '{}', but its composite binds '{}'",
                                       excerpt_of(binding->action), excerpt_of(composite.action)));
      if (!part_fits(composite.composite->kind, binding->name))
        return field_error(part_where, "name",
                           fmt::format("is '{}', which composite '{}' has no part for",
                                       excerpt_of(binding->name), excerpt_of(composite.path)));
      // Only these five values survive from the part. Its action is dropped, being the
      // composite's, and so is its raw processors text, whose parsed list is kept.
      composite.composite->parts.push_back({binding->name, binding->path, binding->id,
                                            std::move(binding->groups),
                                            std::move(binding->processor_list)});
      // Parts never enter `map.bindings`. A composite at file position 0 with parts at 1 and 2
      // leaves the plain binding at position 3 with index 1.
      continue;
    }
    // Runs before the new binding is added, so a composite without parts is reported when the next
    // non-part arrives.
    if (auto closed = close_composite(); !closed) return InputError{closed.error()};
    // Bindings of one action may repeat the same interactions, or have none, but two different
    // sets are refused. The texts are compared as written, so the same interactions spelled
    // differently count as different.
    for (const InputBindingDef& earlier : map.bindings)
      if (!binding->interaction_list.empty() && !earlier.interaction_list.empty() &&
          earlier.action == binding->action && earlier.interactions != binding->interactions)
        return InputError{fmt::format(
            "{}: binding {} '{}': action '{}' has other interactions on another binding; give "
            "them to the action",
            where, i, excerpt_of(binding->path), excerpt_of(binding->action))};
    // The size before the push below is the index this binding is about to get. It must come after
    // close_composite, which resets the index.
    if (binding->is_composite) open_composite = map.bindings.size();
    map.bindings.push_back(std::move(binding.value()));
  }
  // A composite at the end of the list has no binding after it to close it.
  if (auto closed = close_composite(); !closed) return InputError{closed.error()};
  return map;
}

InputResult<ControlSchemeDef> read_scheme(const json& scheme, const std::string& where) {
  if (!scheme.is_object())
    return InputError{fmt::format("{}: must be an object, not {}", where, scheme.type_name())};
  ControlSchemeDef def;
  auto name = read_string(scheme, "name", Need::required, where);
  if (!name) return InputError{name.error()};
  def.name = std::move(name.value());
  auto group = read_string(scheme, "bindingGroup", Need::optional, where);
  if (!group) return InputError{group.error()};
  // Without a "bindingGroup" the scheme's name serves as its group. It is taken from `def.name`,
  // since `name` was moved from above.
  def.binding_group = group->empty() ? def.name : std::move(group.value());
  auto devices = read_array(scheme, "devices", Need::optional, where);
  if (!devices) return InputError{devices.error()};
  for (std::size_t d = 0; d < devices.value()->size(); ++d) {
    const json& device = (**devices)[d];
    const std::string device_where = fmt::format("{}: device {}", where, d);
    if (!device.is_object())
      return InputError{
          fmt::format("{}: must be an object, not {}", device_where, device.type_name())};
    auto path = read_string(device, "devicePath", Need::required, device_where);
    if (!path) return InputError{path.error()};
    // Compared ignoring case, while the path is stored as the file spells it. A new device has to
    // be added here and to the message below.
    static constexpr const char* kDevices[] = {"<Keyboard>", "<Mouse>", "<Gamepad>",
                                               "<Touchscreen>", "<Pointer>"};
    bool known = false;
    for (const char* k : kDevices) known = known || equals_ignoring_case(*path, k);
    if (!known)
      return field_error(device_where, "devicePath",
                         fmt::format("is '{}'; known devices are <Keyboard>, <Mouse>, <Gamepad>, "
                                     "<Touchscreen> and <Pointer>",
                                     excerpt_of(*path)));
    auto optional = read_bool(device, "isOptional", device_where);
    if (!optional) return InputError{optional.error()};
    // Both lists grow together, so `optional[i]` belongs to `devices[i]`; a device without the
    // flag counts as needed.
    def.devices.push_back(std::move(path.value()));
    def.optional.push_back(*optional);
  }
  return def;
}

/// Every group in `groups` ("Keyboard;Touch") must be a scheme's binding group.
InputResult<void> check_group_list(const InputActionAssetDef& asset, std::string_view groups,
                                   const std::string& where) {
  // Takes one group off the front each time round. "Keyboard;Touch" is cut at 8, giving "Keyboard"
  // and leaving "Touch"; then no separator is found, the whole rest is the group, and `groups`
  // becomes empty, which ends the loop.
  while (!groups.empty()) {
    const auto cut = groups.find(';');
    const std::string_view group = groups.substr(0, cut);
    groups = cut == std::string_view::npos ? std::string_view() : groups.substr(cut + 1);
    // Empty pieces, as in ";Touch" or "Keyboard;;Touch", name no group and are passed over.
    if (group.empty()) continue;
    // Matched exactly, case included, and against the binding group, which may differ from the
    // scheme's name.
    const bool known =
        std::any_of(asset.schemes.begin(), asset.schemes.end(),
                    [&](const ControlSchemeDef& s) { return s.binding_group == group; });
    if (!known)
      return InputError{fmt::format("{}: field \"groups\" names '{}', which no control scheme has",
                                    where, excerpt_of(group))};
  }
  return {};
}

/// Every group a binding or a composite's part names must be a scheme's binding group, when
/// the asset has schemes.
InputResult<void> check_groups(const InputActionAssetDef& asset, const std::string& where) {
  // With no schemes there is nothing to match, so any groups are accepted.
  if (asset.schemes.empty()) return {};
  for (const InputActionMapDef& map : asset.maps)
    for (std::size_t b = 0; b < map.bindings.size(); ++b) {
      const InputBindingDef& binding = map.bindings[b];
      const std::string binding_where =
          fmt::format("{}: map '{}': binding {} '{}'", where, excerpt_of(map.name), b,
                      excerpt_of(binding.path));
      if (auto checked = check_group_list(asset, binding.groups, binding_where); !checked)
        return checked;
      // A composite's own groups do not cover its parts: each part carries its own list, checked
      // with a message that names the part.
      if (!binding.composite) continue;
      for (const CompositePartDef& part : binding.composite->parts)
        if (auto checked = check_group_list(
                asset, part.groups,
                fmt::format("{}: part '{}' '{}'", binding_where, part.part, excerpt_of(part.path)));
            !checked)
          return checked;
    }
  return {};
}

}  // namespace

// The one entry point; everything above serves it. It stops at the first error, so a text with
// several faults reports one at a time.
InputResult<InputActionAssetDef> parse_action_asset(std::string_view json_text) {
  auto parsed = parse_json_text(json_text);
  // The parser's message may quote the bytes it stopped at.
  if (!parsed)
    return InputError{
        fmt::format("action asset: malformed JSON: {}", escaped_text(parsed.error()))};
  // A reference into `parsed`, which therefore has to stay alive while the readers below hand out
  // pointers into the tree.
  const json& root = parsed.value();
  if (!root.is_object())
    return InputError{
        fmt::format("action asset: the text must hold a JSON object, not {}", root.type_name())};

  // Files of the older layout carry no name.
  auto name = read_string(root, "name", Need::optional, "action asset");
  if (!name) return InputError{name.error()};
  // Built before the name is moved into the asset below.
  const std::string where = name->empty() ? std::string("action asset")
                                          : fmt::format("action asset '{}'", excerpt_of(*name));
  InputActionAssetDef asset;
  asset.name = std::move(name.value());

  auto maps = read_array(root, "maps", Need::required, where);
  if (!maps) return InputError{maps.error()};
  for (std::size_t i = 0; i < maps.value()->size(); ++i) {
    auto map = read_map((**maps)[i], where, i);
    if (!map) return InputError{map.error()};
    // Names are compared exactly, so two maps differing only in case are both kept.
    for (const InputActionMapDef& earlier : asset.maps)
      if (earlier.name == map->name)
        return InputError{
            fmt::format("{}: two maps are named '{}'", where, excerpt_of(earlier.name))};
    asset.maps.push_back(std::move(map.value()));
  }

  auto schemes = read_array(root, "controlSchemes", Need::optional, where);
  if (!schemes) return InputError{schemes.error()};
  for (std::size_t i = 0; i < schemes.value()->size(); ++i) {
    // Messages about a scheme give its position rather than its name, unlike those about maps and
    // actions.
    auto scheme = read_scheme((**schemes)[i], fmt::format("{}: control scheme {}", where, i));
    if (!scheme) return InputError{scheme.error()};
    for (const ControlSchemeDef& earlier : asset.schemes)
      if (earlier.name == scheme->name)
        return InputError{
            fmt::format("{}: two control schemes are named '{}'", where, excerpt_of(earlier.name))};
    // Repeats the names in the same order as `schemes`. The name has to be copied before the next
    // line moves the scheme away.
    asset.control_schemes.push_back(scheme->name);
    asset.schemes.push_back(std::move(scheme.value()));
  }
  // Has to wait until here: the maps are read before the schemes, so read_map cannot tell which
  // groups exist.
  if (auto groups = check_groups(asset, where); !groups) return InputError{groups.error()};
  return asset;
}

}  // namespace sk
