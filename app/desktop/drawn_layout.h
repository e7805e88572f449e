#pragma once
// What the window drew in its last frame, for checking the layout: every shown text at the
// rectangle its glyphs take, every control that takes presses, the labels drawn at points of
// the world, the other screen elements, and the desktop's own panels. Only the drawing code
// writes it; the vector is kept from frame to frame so recording costs no allocation once the
// screens have been seen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/handle.h"

namespace sk::desktop {

/// A rectangle of the window in pixels from the top left.
struct DrawnRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  /// How far the two overlap along the thinner of their two axes (0 when they do not).
  float overlap(const DrawnRect& o) const;
  bool contains(const DrawnRect& o, float slack = 0.0f) const {
    return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
  }
};

struct DrawnPart {
  enum class Kind {
    text,         // a shown text on the screen: the glyphs' box
    world_label,  // a label drawn at a point of the world, with its backing
    control,      // takes presses: a button, slider, on-screen key, a desktop panel's control
    element,      // any other drawn screen element: a picture, a panel behind its elements
    press_panel,  // a desktop panel that keeps every press landing on it
    stick,        // where a finger on nothing walks: the touch router's stick half
    aim,          // the crosshair, over whatever is aimed at (a price tag's label too) by design
  };
  Kind kind = Kind::text;
  DrawnRect rect;
  /// The game object it belongs to, if any; else `label` names it.
  ObjectRef object;
  std::string label;
  /// The object's path ("HUD/PausePanel/Resume") or the label, with what it shows.
  std::string name() const;
  /// The shown text, for texts and labels.
  std::string text;
};

class DrawnLayout {
 public:
  /// Forgets the last frame, keeping the room.
  void clear() { count_ = 0; }
  /// Something opaque is drawn over the whole screen: nothing drawn before it shows.
  void cover_all() { count_ = 0; }
  /// An opaque panel is drawn over `rect`: the texts wholly under it are hidden, and the world's
  /// labels it touches at all, as the shop and its labels lie behind every panel. (Controls
  /// under it stay: a finger can still reach them, and that is a fault to see.)
  void hide_under(const DrawnRect& rect);
  void add(DrawnPart::Kind kind, const DrawnRect& rect, ObjectRef object, std::string_view text);
  void add(DrawnPart::Kind kind, const DrawnRect& rect, std::string_view label,
           std::string_view text = {});

  /// The parts in drawing order, later ones over earlier ones.
  const DrawnPart* begin() const { return parts_.data(); }
  const DrawnPart* end() const { return parts_.data() + count_; }
  std::size_t size() const { return count_; }

 private:
  DrawnPart& next();
  std::vector<DrawnPart> parts_;
  std::size_t count_ = 0;
};

}  // namespace sk::desktop
