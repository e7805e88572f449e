#pragma once
// The "Press" interaction's behaviours: when a press or release of a control counts.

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

}  // namespace sk
