#pragma once
// The interactions an action or binding names in its "interactions" text, with their
// parameters: "Press(behavior=2)", "Hold(duration=0.4)", "Tap,SlowTap", "MultiTap(tapCount=3)".
#include <string_view>
#include <vector>

#include "platform/input/input_result.h"
#include "platform/input/name_and_parameters.h"
#include "platform/input/press_interaction.h"

namespace sk {

enum class InteractionKind { press, hold, tap, slow_tap, multi_tap };

/// "Press", "Hold", "Tap", "SlowTap" or "MultiTap".
std::string_view interaction_name(InteractionKind kind);

/// One interaction and its parameters; a parameter the text leaves out has the engines' default.
///  - Press: `behavior` (0, 1, 2), `pressPoint`.
///  - Hold: performed once held `duration` seconds (default 0.4); canceled on release.
///  - Tap: performed on a release within `duration` (default 0.2); canceled when held longer.
///  - SlowTap: performed on a release after at least `duration` (default 0.5); canceled on an
///    earlier release.
///  - MultiTap: `tapCount` taps (default 2), each released within `tapTime` (0.2) and the next
///    pressed within `tapDelay` (0.75) of the release.
/// Every kind counts a press from `pressPoint` (default 0.5, above 0 and at most 1).
struct InteractionDef {
  InteractionKind kind = InteractionKind::press;
  PressBehavior behavior = PressBehavior::press_only;
  float press_point = 0.5f;
  float duration = 0.0f;  // Hold, Tap, SlowTap
  float tap_time = 0.2f;
  float tap_delay = 0.75f;
  int tap_count = 2;

  float release_point() const { return press_point * 0.75f; }
  bool waits() const { return kind != InteractionKind::press; }
};

/// One entry; names and parameters match whatever their letter case. An unknown interaction or
/// parameter, or a value out of range, is an error naming it.
InputResult<InteractionDef> interaction_from(const NameAndParameters& entry);

/// A whole "interactions" text, in order; empty text is none.
InputResult<std::vector<InteractionDef>> parse_interaction_list(std::string_view text);

}  // namespace sk
