/*
 * Records one frame's drawn parts in a vector whose first count_ entries are live. Adding takes
 * the next slot, hiding shrinks the live range, and entries beyond it wait with their strings for
 * reuse.
 */
#include "app/desktop/drawn_layout.h"

#include <algorithm>

#include "platform/runtime/game_object.h"

namespace sk::desktop {

float DrawnRect::overlap(const DrawnRect& o) const {
  const float across = std::min(x1, o.x1) - std::max(x0, o.x0);
  const float down = std::min(y1, o.y1) - std::max(y0, o.y0);
  // Boxes sharing 10 pixels across and 3 down give 3; a gap on either axis makes the smaller value
  // negative, so the result is 0.
  return std::max(0.0f, std::min(across, down));
}

std::string DrawnPart::name() const {
  std::string path = label;
  for (const GameObject* o = object.get(); o != nullptr; o = o->parent().get())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  if (!text.empty()) path += " \"" + text + "\"";
  return path;
}

void DrawnLayout::hide_under(const DrawnRect& rect) {
  const auto end = parts_.begin() + static_cast<std::ptrdiff_t>(count_);
  // Stable, so the kept parts stay in drawing order; the hidden ones land past the new count.
  const auto kept = std::stable_partition(parts_.begin(), end, [&](const DrawnPart& part) {
    if (part.kind == DrawnPart::Kind::world_label) return rect.overlap(part.rect) <= 0.0f;
    return !(part.kind == DrawnPart::Kind::text && rect.contains(part.rect));
  });
  count_ = static_cast<std::size_t>(kept - parts_.begin());
}

DrawnPart& DrawnLayout::next() {
  if (count_ == parts_.size()) parts_.emplace_back();
  return parts_[count_++];
}

void DrawnLayout::add(DrawnPart::Kind kind, const DrawnRect& rect, ObjectRef object,
                      std::string_view text) {
  DrawnPart& part = next();
  part.kind = kind;
  part.rect = rect;
  part.object = object;
  // A reused slot still holds its old label, which name() would put at the end of the object's
  // path.
  part.label.clear();
  part.text.assign(text);
}

void DrawnLayout::add(DrawnPart::Kind kind, const DrawnRect& rect, std::string_view label,
                      std::string_view text) {
  DrawnPart& part = next();
  part.kind = kind;
  part.rect = rect;
  part.object = ObjectRef{};
  part.label.assign(label);
  part.text.assign(text);
}

}  // namespace sk::desktop
