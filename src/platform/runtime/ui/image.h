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

  float fill_amount() const { return fill_amount_; }
  /// Clamped to 0..1, as the engines do.
  void set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

  void visit(FieldVisitor& v) override {
    v("sprite", sprite);
    v("fill_amount", fill_amount_);
  }

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace sk
