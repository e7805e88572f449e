#pragma once
#include <algorithm>
#include <string>

#include "platform/runtime/component.h"

namespace sk {

/// A UI picture; the level bar shows progress through its fill amount.
class Image : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  std::string sprite;  // picture name, for the front ends

  float fill_amount() const { return fillAmount_; }
  /// Clamped to 0..1, as the engines do.
  void set_fill_amount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

  void visit(FieldVisitor& v) override {
    v("sprite", sprite);
    v("fillAmount", fillAmount_);
  }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace sk
