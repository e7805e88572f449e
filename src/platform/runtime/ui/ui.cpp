/*
 * Turns clicks and slider changes into calls on game code. Both go through `UiEvent::invoke`,
 * which finds the scene's bound targets by component type name and method name, then runs the code
 * listeners. The slider's range setters and drags all end in `set_value`, which stays silent if
 * the clamped value is the one already held.
 */
#include <algorithm>

#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

void UiEvent::invoke(World& world, const std::vector<PersistentCall>& bound,
                     const MethodArg& dynamic) {
  for (const PersistentCall& call : bound) {
    GameObject* target = call.target.get();
    if (target == nullptr) continue;
    const MethodArg arg =
        std::holds_alternative<std::monostate>(call.argument) ? dynamic : MethodArg(call.argument);
    // These calls address the object itself rather than one of its components, so they are handled
    // before the component search.
    if (call.component == kObjectCallComponent) {
      if (const bool* show = std::get_if<bool>(&arg); show && call.method == kSetActiveMethod)
        target->set_active(*show);
      else
        Log::error(fmt::format("bound call: '{}' has no {}.{} taking true or false", target->name(),
                               call.component, call.method));
      continue;
    }
    bool called = false;
    for (const SlotId& id : target->component_ids()) {
      Component* c = world.component(id);
      if (c != nullptr && c->type_name() == call.component) {
        called = c->call_method(call.method, arg);
        // The search ends at the first component of that type, even if it refuses the method.
        break;
      }
    }
    if (!called)
      Log::error(fmt::format("bound call: '{}' has no {}.{}", target->name(), call.component,
                             call.method));
  }
  // Copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(dynamic);
}

bool Button::click() {
  if (!interactable || !is_active_and_enabled()) return false;
  clicked.invoke(world(), on_click, {});
  return true;
}

float Slider::clamp(float v) const {
  // `std::clamp` needs low <= high; with minimum 5 and maximum 1 the range shrinks to 5 alone.
  return std::clamp(v, min_value_, std::max(min_value_, max_value_));
}

void Slider::set_min_value(float v) {
  min_value_ = v;
  // Brings the value into the new range, with an event if it moves: value 2 under a new minimum of
  // 3 becomes 3.
  set_value(value_);
}

void Slider::set_max_value(float v) {
  max_value_ = v;
  set_value(value_);
}

void Slider::set_value(float v) {
  const float clamped = clamp(v);
  if (clamped == value_) return;
  // Stored before the event, so a listener reads the new value and setting it again from there
  // ends at the equality test.
  value_ = clamped;
  value_changed.invoke(world(), on_value_changed, value_);
}

void Slider::set_value_without_notify(float v) {
  value_ = clamp(v);
}

bool Slider::drag_to(float fraction) {
  if (!interactable || !is_active_and_enabled()) return false;
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  set_value(min_value_ + (std::max(min_value_, max_value_) - min_value_) * t);
  return true;
}

}  // namespace sk
