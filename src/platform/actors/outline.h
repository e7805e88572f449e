#pragma once
// The outline drawn round an object the player looks at.
#include "platform/runtime/component.h"

namespace sk {

/// An outline of `width()` pixels round its object; 0 draws none. The game marks the object
/// under the view ray with `kHighlightedWidth` and unmarks it with `kNoOutline`.
class Outline : public Component {
 public:
  static constexpr const char* kTypeName = "Outline";
  static constexpr float kNoOutline = 0.0f;
  static constexpr float kHighlightedWidth = 4.0f;

  Color color{1.0f, 1.0f, 1.0f, 1.0f};

  /// A negative or non-finite width is refused with a warning.
  void set_width(float width);
  float width() const { return width_; }
  bool highlighted() const { return width_ > 0.0f; }

  void visit(FieldVisitor& v) override;

 private:
  float width_ = kNoOutline;
};

}  // namespace sk
