#pragma once
// The "Press" interaction: when a press or release of a control counts.
#include <optional>
#include <string_view>

#include "platform/input/input_result.h"
#include "platform/input/name_and_parameters.h"

namespace sk {

/// The "behavior" parameter: 0, 1 or 2.
enum class PressBehavior {
  press_only = 0,         // started and performed on press, canceled on release
  release_only = 1,       // started on press, performed on release
  press_and_release = 2,  // started and performed on press, performed and canceled on release
};

/// A control counts as pressed at `press_point` actuation and as released again below
/// `release_point()`, so a value trembling around the press point does not press twice.
struct PressInteraction {
  PressBehavior behavior = PressBehavior::press_only;
  float press_point = 0.5f;

  float release_point() const { return press_point * 0.75f; }
};

/// Reads one interaction entry. Only "Press" is known (name and parameters match whatever
/// their letter case); its parameters are "behavior" (0, 1 or 2) and "pressPoint" (above 0,
/// at most 1). Anything else is an error naming it.
InputResult<PressInteraction> press_interaction_from(const NameAndParameters& entry);

/// Reads an "interactions" text: empty gives none; more than one entry is an error, since an
/// action here follows one interaction.
InputResult<std::optional<PressInteraction>> parse_interactions(std::string_view text);

}  // namespace sk
