/*
 * Works out a UI element's pixel rectangle by recursing up to the root, whose area is the whole
 * screen, and narrowing it on the way back. At each level the parent's layout picks a cell first,
 * then the element's own anchors cut their fractions out of it.
 */
#include "platform/runtime/ui/rect_transform.h"

#include <algorithm>

#include "platform/runtime/game_object.h"

namespace sk {
namespace {

/// Cell `index` of `count` cells of `layout` in `area`.
ScreenRect cell_of(const LayoutGroup& layout, const ScreenRect& area, int index, int count) {
  const bool grid = layout.direction == "grid";
  const bool vertical = layout.direction == "vertical";
  const bool title = grid && layout.title_row && count > 1;
  const int columns = grid ? std::max(1, layout.columns) : (vertical ? 1 : std::max(1, count));
  const int in_grid = title ? count - 1 : count;
  // Rounds up for a part-filled last row: 7 elements in 3 columns give (7 + 2) / 3 = 3 rows, plus
  // one for a title.
  const int rows =
      (grid ? (in_grid + columns - 1) / columns : (vertical ? std::max(1, count) : 1)) +
      (title ? 1 : 0);
  const int place = title ? index - 1 : index;
  // The title spans the top row; the grid starts below it.
  const bool spans = title && index == 0;
  const int column = spans ? 0 : place % columns;
  const int row = spans ? 0 : place / columns + (title ? 1 : 0);  // from the top
  const glm::vec2 cell{area.size().x / static_cast<float>(columns),
                       area.size().y / static_cast<float>(std::max(1, rows))};
  // Half the gap comes off each side, so neighbours stand one whole `spacing` apart.
  const glm::vec2 gap = cell * std::clamp(layout.spacing, 0.0f, 0.9f) * 0.5f;
  // Rows count from the top while y grows upward, so row 0 ends at `area.max.y`.
  const glm::vec2 min{area.min.x + cell.x * static_cast<float>(column),
                      area.max.y - cell.y * static_cast<float>(row + 1)};
  const glm::vec2 size = spans ? glm::vec2(area.size().x, cell.y) : cell;
  return {min + gap, min + size - gap};
}

}  // namespace

ScreenRect screen_rect_of(const GameObject& object, glm::vec2 screen) {
  const GameObject* parent = object.parent().get();
  ScreenRect area =
      parent != nullptr ? screen_rect_of(*parent, screen) : ScreenRect{{0.0f, 0.0f}, screen};
  if (parent != nullptr)
    if (const auto* layout = parent->get_component<LayoutGroup>()) {
      int index = 0, count = 0;
      for (const ObjectRef& child : parent->children()) {
        if (!child->active_self()) continue;
        // The index counts active children only; an inactive object keeps index 0.
        if (child.get() == &object) index = count;
        ++count;
      }
      area = cell_of(*layout, area, index, std::max(count, 1));
    }
  if (const auto* rect = object.get_component<RectTransform>()) {
    const glm::vec2 size = area.size();
    return {area.min + size * rect->anchor_min, area.min + size * rect->anchor_max};
  }
  return area;
}

}  // namespace sk
