/*
 * Builds processors from their text and runs values through them. Parsing splits the text into
 * named entries, then turns each into a ProcessorDef by finding its kind, filling in defaults,
 * reading parameters and checking the ranges. The apply functions do not check again: they divide
 * by differences of min, max and zero on the strength of those checks. Single numbers and vectors
 * take separate overloads, and `on_vectors` decides which of them a processor takes part in.
 */
#include "platform/input/processor_def.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/input/text_compare.h"
#include "platform/services/std_compat.h"
#include "platform/services/text_excerpt.h"

namespace sk {
namespace {

// The kinds that parsing can find by name; one missing here would be reported as unknown even if
// `processor_name` knows it.
constexpr ProcessorKind kAll[] = {ProcessorKind::normalize,     ProcessorKind::normalize_vector2,
                                  ProcessorKind::invert,        ProcessorKind::invert_vector2,
                                  ProcessorKind::scale,         ProcessorKind::scale_vector2,
                                  ProcessorKind::clamp,         ProcessorKind::axis_deadzone,
                                  ProcessorKind::stick_deadzone};

// Accepts the text only when the number uses all of it and is finite, so "2x" and empty text give
// none.
std::optional<float> to_float(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

float deadzone(float magnitude, float min, float max) {
  if (magnitude < min) return 0.0f;
  if (magnitude >= max) return 1.0f;
  return (magnitude - min) / (max - min);
}

InputResult<ProcessorDef> processor_from(const NameAndParameters& entry) {
  ProcessorDef def;
  bool known = false;
  for (ProcessorKind kind : kAll)
    if (equals_ignoring_case(entry.name, processor_name(kind))) {
      def.kind = kind;
      known = true;
    }
  if (!known)
    return InputError{fmt::format(
        "unknown processor '{}' (known: normalize, normalizeVector2, invert, invertVector2, "
        "scale, scaleVector2, clamp, axisDeadzone, stickDeadzone)",
        text_excerpt(entry.name))};
  const std::string_view name = processor_name(def.kind);
  // Set before the parameters are read, so "stickDeadzone(min=0.2)" changes min and keeps max at
  // 0.925.
  if (def.kind == ProcessorKind::axis_deadzone || def.kind == ProcessorKind::stick_deadzone) {
    def.min = 0.125f;
    def.max = 0.925f;
  }
  bool zero_set = false;
  for (const NamedParameter& p : entry.parameters) {
    const auto is = [&](const char* n) { return equals_ignoring_case(p.name, n); };
    const bool takes_range =
        def.kind == ProcessorKind::normalize || def.kind == ProcessorKind::clamp ||
        def.kind == ProcessorKind::axis_deadzone || def.kind == ProcessorKind::stick_deadzone;
    // Handled ahead of the number conversion, which would reject "true". Unlike names, the values
    // match only in these four spellings.
    if (def.kind == ProcessorKind::invert_vector2 && (is("invertX") || is("invertY"))) {
      if (p.value != "true" && p.value != "false" && p.value != "True" && p.value != "False")
        return InputError{fmt::format("processor '{}': {} must be true or false, not '{}'", name,
                                      text_excerpt(p.name), text_excerpt(p.value))};
      (is("invertX") ? def.invert_x : def.invert_y) = p.value == "true" || p.value == "True";
      continue;
    }
    // A failed conversion is reported only after the name is known to be valid, so
    // "scale(foo=bar)" complains about `foo`, not about its value.
    const auto number = to_float(p.value);
    const bool known_parameter = (takes_range && (is("min") || is("max"))) ||
                                 (def.kind == ProcessorKind::normalize && is("zero")) ||
                                 (def.kind == ProcessorKind::scale && is("factor")) ||
                                 (def.kind == ProcessorKind::scale_vector2 && (is("x") || is("y")));
    if (!known_parameter)
      return InputError{
          fmt::format("processor '{}': unknown parameter '{}'", name, text_excerpt(p.name))};
    if (!number)
      return InputError{fmt::format("processor '{}': {} must be a number, not '{}'", name,
                                    text_excerpt(p.name), text_excerpt(p.value))};
    // The kind was matched with the name above, so these tests can go by name alone. A parameter
    // given twice keeps its last value.
    if (is("min")) def.min = *number;
    if (is("max")) def.max = *number;
    if (is("zero")) {
      def.zero = *number;
      zero_set = true;
    }
    if (is("factor") || is("x")) def.factor.x = *number;
    if (is("y")) def.factor.y = *number;
  }
  // Checked after the whole list, since min and max may come in either order. Equal bounds are
  // refused here because these kinds divide by max - min; clamp below allows them, but std::clamp
  // requires that min not exceed max.
  if ((def.kind == ProcessorKind::normalize || def.kind == ProcessorKind::axis_deadzone ||
       def.kind == ProcessorKind::stick_deadzone) &&
      !(def.min < def.max))
    return InputError{
        fmt::format("processor '{}': min ({}) must be below max ({})", name, def.min, def.max)};
  if (def.kind == ProcessorKind::clamp && def.min > def.max)
    return InputError{
        fmt::format("processor '{}': min ({}) must not be above max ({})", name, def.min, def.max)};
  // A zero left out becomes min, which makes `apply` choose the plain 0 to 1 form. With min=-1 and
  // max=1, an input of 0 gives 0.5 when zero is left out, and 0 when "zero=0" is given.
  if (def.kind == ProcessorKind::normalize && !zero_set) def.zero = def.min;
  if (def.kind == ProcessorKind::normalize && (def.zero < def.min || def.zero > def.max))
    return InputError{
        fmt::format("processor '{}': zero ({}) must lie from min to max", name, def.zero)};
  return def;
}

}  // namespace

std::string_view processor_name(ProcessorKind kind) {
  switch (kind) {
    case ProcessorKind::normalize:
      return "normalize";
    case ProcessorKind::normalize_vector2:
      return "normalizeVector2";
    case ProcessorKind::invert:
      return "invert";
    case ProcessorKind::invert_vector2:
      return "invertVector2";
    case ProcessorKind::scale:
      return "scale";
    case ProcessorKind::scale_vector2:
      return "scaleVector2";
    case ProcessorKind::clamp:
      return "clamp";
    case ProcessorKind::axis_deadzone:
      return "axisDeadzone";
    case ProcessorKind::stick_deadzone:
      return "stickDeadzone";
  }
  return "";
}

// Must agree with the two `apply` overloads: a kind sent to the wrong one falls to its default
// case and leaves the value unchanged.
bool ProcessorDef::on_vectors() const {
  return kind == ProcessorKind::normalize_vector2 || kind == ProcessorKind::invert_vector2 ||
         kind == ProcessorKind::scale_vector2 || kind == ProcessorKind::stick_deadzone;
}

float ProcessorDef::apply(float v) const {
  switch (kind) {
    case ProcessorKind::normalize:
      // With min=-1, zero=0 and max=3, 1.5 gives 0.5 and -0.5 gives -0.5: the two sides scale
      // separately. Results are not limited, so 6 gives 2. The inner tests avoid dividing by zero
      // when zero lies at an end of the range.
      if (zero == min) return (v - min) / (max - min);
      // Around a zero inside the range: -1 at min, 0 at zero, 1 at max.
      return v >= zero ? (max > zero ? (v - zero) / (max - zero) : 0.0f)
                       : (zero > min ? -(zero - v) / (zero - min) : 0.0f);
    case ProcessorKind::invert:
      return -v;
    case ProcessorKind::scale:
      return v * factor.x;
    case ProcessorKind::clamp:
      return std::clamp(v, min, max);
    case ProcessorKind::axis_deadzone:
      // The dead zone works on the size alone and the sign is put back afterwards, so -0.525 gives
      // -0.5 with the default bounds.
      return std::copysign(deadzone(std::abs(v), min, max), v);
    default:
      return v;
  }
}

glm::vec2 ProcessorDef::apply(glm::vec2 v) const {
  switch (kind) {
    case ProcessorKind::normalize_vector2: {
      const float length = glm::length(v);
      // Dividing a zero vector by its length would give NaN.
      return length > 0.0f ? v / length : v;
    }
    case ProcessorKind::invert_vector2:
      return {invert_x ? -v.x : v.x, invert_y ? -v.y : v.y};
    case ProcessorKind::scale_vector2:
      return v * factor;
    case ProcessorKind::stick_deadzone: {
      const float length = glm::length(v);
      // Scales the unit direction by the rescaled length, so both axes shrink together. With the
      // default bounds, (0.3, 0.4) has length 0.5, which becomes 0.46875, giving (0.28125, 0.375).
      return length > 0.0f ? v / length * deadzone(length, min, max) : v;
    }
    default:
      return v;
  }
}

InputResult<std::vector<ProcessorDef>> parse_processor_list(std::string_view text) {
  auto entries = parse_name_and_parameters(text);
  if (!entries) return InputError{fmt::format("processors {}", entries.error())};
  std::vector<ProcessorDef> list;
  for (const NameAndParameters& entry : *entries) {
    auto def = processor_from(entry);
    if (!def) return InputError{def.error()};
    list.push_back(def.value());
  }
  return list;
}

// Order matters: 0.75 through "scale(factor=2),clamp" becomes 1.5 and then 1, while
// "clamp,scale(factor=2)" gives 1.5.
float apply_processors(const std::vector<ProcessorDef>& list, float value) {
  for (const ProcessorDef& p : list)
    if (!p.on_vectors()) value = p.apply(value);
  return value;
}

glm::vec2 apply_processors(const std::vector<ProcessorDef>& list, glm::vec2 value) {
  for (const ProcessorDef& p : list)
    if (p.on_vectors()) value = p.apply(value);
  return value;
}

}  // namespace sk
