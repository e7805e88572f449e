#pragma once
// Where a UI element sits on the screen: a rectangle given by anchors in its parent's
// rectangle, or a cell of its parent's layout. Pixels have their origin at the bottom left, as
// camera rays do, so a touch needs no conversion.
#include <string>

#include <glm/vec2.hpp>

#include "platform/runtime/component.h"

namespace sk {

/// A rectangle of the screen in pixels.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
};

/// The element's corners as fractions of its parent's rectangle: (0, 0) bottom left, (1, 1)
/// top right. Without one an element fills its parent (or its cell of the parent's layout).
class RectTransform : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  glm::vec2 anchor_min{0.0f, 0.0f};
  glm::vec2 anchor_max{1.0f, 1.0f};
  void visit(FieldVisitor& v) override {
    v("anchor_min", anchor_min);
    v("anchor_max", anchor_max);
  }
};

/// Lays the shown children out in equal cells: a row, a column, or a grid of `columns` filled
/// from the top left. `spacing` is the gap between cells as a fraction of a cell. A grid with
/// `title_row` gives its first shown child the whole top row (a title over its buttons).
class LayoutGroup : public Component {
 public:
  static constexpr const char* kTypeName = "LayoutGroup";
  std::string direction = "horizontal";  // "horizontal", "vertical" or "grid"
  int columns = 3;
  float spacing = 0.1f;
  bool title_row = false;
  void visit(FieldVisitor& v) override {
    v("direction", direction);
    v("columns", columns);
    v("spacing", spacing);
    v("title_row", title_row);
  }
};

/// The rectangle `object` covers on a screen of `screen` pixels.
ScreenRect screen_rect_of(const GameObject& object, glm::vec2 screen);

}  // namespace sk
