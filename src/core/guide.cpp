#include "core/guide.h"

#include <string>

#include "platform/runtime/game_object.h"

namespace sk {

bool Guide::advance_from(GuideStep step) {
  if (step_ != step) return false;
  const std::optional<GuideStep> next = next_guide_step(step);
  if (!next) return false;
  // The arrow at what was just used goes: one arrow at a time shows the way.
  show_pointer(step, false);
  step_ = *next;
  // The emptied starter box goes into the bin next.
  if (step_ == GuideStep::throw_box_and_set_price) show_bin_pointer(true);
  if (const std::optional<Objective> objective = guide_step_info(step_).objective)
    show_objective(*objective);
  return true;
}

void Guide::show_objective(Objective objective) {
  if (Text* text = objective_text.get()) text->text = std::string(objective_text_of(objective));
}

void Guide::show_pointer(GuideStep step, bool shown) {
  if (const std::optional<std::size_t> index = guide_step_info(step).pointer)
    show_pointer_at(*index, shown);
}

void Guide::show_bin_pointer(bool shown) {
  show_pointer_at(kBinPointer, shown);
}

void Guide::show_pointer_at(std::size_t index, bool shown) {
  if (index >= pointers.size()) return;
  if (GameObject* pointer = pointers[index].get()) pointer->set_active(shown);
}

void Guide::visit(FieldVisitor& v) {
  v("guide_objects", pointers);
  v("objective_text", objective_text);
}

}  // namespace sk
