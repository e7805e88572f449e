/*
 * Turns the text of a binding's interactions into checked definitions. The text is first split
 * into names with parameters; each entry is then matched to a kind, given that kind's default
 * duration and overridden by its parameters. Any unknown name, unknown parameter or value out of
 * range ends the whole parse with an error message.
 */
#include "platform/input/interaction_def.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/input/text_compare.h"
#include "platform/services/std_compat.h"
#include "platform/services/text_excerpt.h"

namespace sk {
namespace {

// The number must fill the whole text: "0.4s" stops at the "s" and gives nothing, as does empty
// text.
std::optional<float> to_float(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `what` states the rule that was broken, giving for example "interaction 'Tap': behavior must be
// 0, 1 or 2, not '7'" for that rule.
InputError bad(InteractionKind kind, std::string_view what, std::string_view value) {
  return InputError{fmt::format("interaction '{}': {}, not '{}'", interaction_name(kind), what,
                                text_excerpt(value))};
}

}  // namespace

// These spellings are also what `interaction_from` matches against, so changing one changes which
// asset text is accepted.
std::string_view interaction_name(InteractionKind kind) {
  switch (kind) {
    case InteractionKind::press:
      return "Press";
    case InteractionKind::hold:
      return "Hold";
    case InteractionKind::tap:
      return "Tap";
    case InteractionKind::slow_tap:
      return "SlowTap";
    case InteractionKind::multi_tap:
      return "MultiTap";
  }
  return "";
}

InputResult<InteractionDef> interaction_from(const NameAndParameters& entry) {
  InteractionDef def;
  bool known = false;
  // A new kind must be added to this list as well as to `interaction_name`, or its name is
  // reported as unknown.
  for (auto kind : {InteractionKind::press, InteractionKind::hold, InteractionKind::tap,
                    InteractionKind::slow_tap, InteractionKind::multi_tap})
    if (equals_ignoring_case(entry.name, interaction_name(kind))) {
      def.kind = kind;
      known = true;
    }
  if (!known)
    return InputError{
        fmt::format("unknown interaction '{}' (known: Press, Hold, Tap, SlowTap, MultiTap)",
                    text_excerpt(entry.name))};
  // Defaults go in before the parameters are read, so that a stated duration wins. Press and
  // MultiTap keep what `InteractionDef` starts with.
  switch (def.kind) {
    case InteractionKind::hold:
      def.duration = 0.4f;
      break;
    case InteractionKind::tap:
      def.duration = 0.2f;
      break;
    case InteractionKind::slow_tap:
      def.duration = 0.5f;
      break;
    default:
      break;
  }
  const InteractionKind kind = def.kind;
  for (const NamedParameter& p : entry.parameters) {
    const auto is = [&](const char* name) { return equals_ignoring_case(p.name, name); };
    // Tried for every parameter, but a failure matters only in the branches that need a number.
    const auto number = to_float(p.value);
    if (is("pressPoint")) {
      // Written as a negated range so that a NaN, for which both comparisons are false, is
      // rejected too.
      if (!number || !(*number > 0.0f && *number <= 1.0f))
        return bad(kind, "pressPoint must be a number above 0 and at most 1", p.value);
      def.press_point = *number;
    } else if (is("behavior") && kind == InteractionKind::press) {
      // Compared as text, so "1.0" and "01" are refused.
      if (p.value != "0" && p.value != "1" && p.value != "2")
        return bad(kind, "behavior must be 0, 1 or 2", p.value);
      // The digit becomes the enumerator's value, '2' - '0' giving 2, so the numbering of
      // `PressBehavior` is part of the asset format.
      def.behavior = static_cast<PressBehavior>(p.value[0] - '0');
    } else if (is("duration") && (kind == InteractionKind::hold || kind == InteractionKind::tap ||
                                  kind == InteractionKind::slow_tap)) {
      if (!number || !(*number > 0.0f && *number <= 60.0f))
        return bad(kind, "duration must be a number of seconds above 0 and at most 60", p.value);
      def.duration = *number;
    } else if ((is("tapTime") || is("tapDelay")) && kind == InteractionKind::multi_tap) {
      if (!number || !(*number > 0.0f && *number <= 60.0f))
        return bad(kind,
                   fmt::format("{} must be a number of seconds above 0 and at most 60", p.name),
                   p.value);
      (is("tapTime") ? def.tap_time : def.tap_delay) = *number;
    } else if (is("tapCount") && kind == InteractionKind::multi_tap) {
      int count = 0;
      const auto [end, error] =
          std::from_chars(p.value.data(), p.value.data() + p.value.size(), count);
      // "2.5" parses as 2 but stops at the point, so the end check refuses it; a number too big
      // for an int is caught by `error`.
      if (error != std::errc() || end != p.value.data() + p.value.size() || count < 1 || count > 10)
        return bad(kind, "tapCount must be a whole number from 1 to 10", p.value);
      def.tap_count = count;
    } else {
      // A parameter that belongs to another kind ends here too, such as `duration` on a Press.
      return InputError{fmt::format("interaction '{}': unknown parameter '{}'",
                                    interaction_name(kind), text_excerpt(p.name))};
    }
  }
  return def;
}

InputResult<std::vector<InteractionDef>> parse_interaction_list(std::string_view text) {
  auto entries = parse_name_and_parameters(text);
  if (!entries) return InputError{fmt::format("interactions {}", entries.error())};
  std::vector<InteractionDef> list;
  // The list keeps the order of the text, and the first bad entry discards those already
  // converted.
  for (const NameAndParameters& entry : *entries) {
    auto def = interaction_from(entry);
    // Passed on unchanged, since the message already names the interaction.
    if (!def) return InputError{def.error()};
    list.push_back(def.value());
  }
  return list;
}

}  // namespace sk
