#pragma once
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ui/button.h"

namespace sk {

/// A UI slider with a range; its value is always inside the range.
class Slider : public Component {
 public:
  static constexpr const char* kTypeName = "Slider";
  std::vector<PersistentCall> onValueChanged;
  UiEvent value_changed;  // code listeners, given the new value as a float

  float min_value() const { return minValue_; }
  float max_value() const { return maxValue_; }
  float value() const { return value_; }
  void set_min_value(float v);
  void set_max_value(float v);
  /// Clamps into the range; raises the value-changed event when the value changes.
  void set_value(float v);
  /// Sets the value without raising the event.
  void set_value_without_notify(float v);

  void visit(FieldVisitor& v) override {
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("value", value_);
    v("onValueChanged", onValueChanged);
  }

 private:
  float clamp(float v) const;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace sk
