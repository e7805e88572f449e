#pragma once
// The first-run guide of a gameplay scene: the step it stands at, its pointers and the
// objective line. The components that handle the player's actions ask it by step name.
#include <vector>

#include "core/guide_steps.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/ui/text.h"

namespace sk {

class Guide {
 public:
  /// The pointers at the next thing to use (Pointer0-5), indexed as `kGuideSteps` says, and
  /// the one at the bin (Pointer6).
  std::vector<ObjectRef> pointers;
  /// The HUD's objective line.
  Ref<Text> objective_text;

  /// The step the guide stands at; a scene opens at the first one.
  GuideStep step() const { return step_; }
  bool is_at(GuideStep step) const { return step_ == step; }
  /// True once the guide has moved on beyond `step`.
  bool is_past(GuideStep step) const { return step_ > step; }
  /// Moves on from `step` to the next one, hides `step`'s pointer and shows the next step's
  /// objective. Advancing from a step the guide is not at (or from the last one) does nothing
  /// and answers false.
  bool advance_from(GuideStep step);
  /// Puts the guide at `step`, whatever it stood at, and shows nothing: a box picked up by a
  /// tap takes the guide back to filling the shelf.
  void go_to(GuideStep step) { step_ = step; }

  /// Shows `objective` on the objective line.
  void show_objective(Objective objective);
  /// Shows or hides the pointer of `step`; a step without a pointer, or a scene with fewer
  /// pointers, shows nothing.
  void show_pointer(GuideStep step, bool shown);
  /// Shows or hides the pointer at the waste bin (`kBinPointer`).
  void show_bin_pointer(bool shown);

  /// The scene fields: "guide_objects" and "objective_text".
  void visit(FieldVisitor& v);

 private:
  void show_pointer_at(std::size_t index, bool shown);

  GuideStep step_ = GuideStep::pick_up_starter_box;
};

}  // namespace sk
