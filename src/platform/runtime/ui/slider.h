#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ui/button.h"

namespace sk {

/// A UI slider with a range; its value is always inside the range. An interactable slider is
/// dragged by a finger, its minimum at its left edge and its maximum at its right.
class Slider : public Component {
 public:
  static constexpr const char* kTypeName = "Slider";
  bool interactable = true;
  std::vector<PersistentCall> on_value_changed;
  UiEvent value_changed;  // code listeners, given the new value as a float

  float min_value() const { return min_value_; }
  float max_value() const { return max_value_; }
  float value() const { return value_; }
  void set_min_value(float v);
  void set_max_value(float v);
  /// Clamps into the range; raises the value-changed event when the value changes.
  void set_value(float v);
  /// Sets the value without raising the event.
  void set_value_without_notify(float v);
  /// The player's drag: the value at `fraction` (0 to 1, clamped) of the way from the minimum
  /// to the maximum. Refused (false) when it is not interactable or not on an active object.
  bool drag_to(float fraction);

  void visit(FieldVisitor& v) override {
    v("interactable", interactable);
    v("min_value", min_value_);
    v("max_value", max_value_);
    v("value", value_);
    v("on_value_changed", on_value_changed);
  }

 private:
  float clamp(float v) const;
  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace sk
