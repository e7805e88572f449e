/*
 * Turns an "interactions" text into at most one Press setting. The shared list parser splits the
 * text, then press_interaction_from checks the name and each parameter over the defaults. Names
 * match in any letter case, and a parameter given twice keeps its last value.
 */
#include "platform/input/press_interaction.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/input/text_compare.h"

namespace sk {
namespace {

std::optional<float> to_float(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text, so "0.5x" and empty text give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

InputResult<PressInteraction> press_interaction_from(const NameAndParameters& entry) {
  if (!equals_ignoring_case(entry.name, "Press"))
    return InputError{
        fmt::format("unknown interaction '{}' (only \"Press\" is supported)", entry.name)};
  PressInteraction press;
  for (const NamedParameter& parameter : entry.parameters) {
    if (equals_ignoring_case(parameter.name, "behavior")) {
      // Compared as text, so "02" and "2.0" are rejected; the digit then converts straight to the
      // enum, '2' - '0' being 2, press_and_release.
      if (parameter.value == "0" || parameter.value == "1" || parameter.value == "2") {
        press.behavior = static_cast<PressBehavior>(parameter.value[0] - '0');
        continue;
      }
      return InputError{fmt::format("interaction 'Press': behavior must be 0, 1 or 2, not '{}'",
                                    parameter.value)};
    }
    if (equals_ignoring_case(parameter.name, "pressPoint")) {
      const auto point = to_float(parameter.value);
      // This range also turns away "nan" and "inf", which from_chars accepts: a NaN fails every
      // comparison and infinity is above 1.
      if (point && *point > 0.0f && *point <= 1.0f) {
        press.press_point = *point;
        continue;
      }
      return InputError{fmt::format(
          "interaction 'Press': pressPoint must be a number above 0 and at most 1, not '{}'",
          parameter.value)};
    }
    return InputError{fmt::format("interaction 'Press': unknown parameter '{}'", parameter.name)};
  }
  return press;
}

InputResult<std::optional<PressInteraction>> parse_interactions(std::string_view text) {
  auto entries = parse_name_and_parameters(text);
  if (!entries) return InputError{fmt::format("interactions {}", entries.error())};
  // No interaction is a success holding an empty optional, which callers must tell apart from an
  // error.
  if (entries->empty()) return std::optional<PressInteraction>{};
  if (entries->size() > 1)
    return InputError{fmt::format("interactions '{}': only one interaction is supported", text)};
  auto press = press_interaction_from(entries->front());
  if (!press) return InputError{press.error()};
  return std::optional<PressInteraction>{press.value()};
}

}  // namespace sk
