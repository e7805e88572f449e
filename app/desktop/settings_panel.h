#pragma once
// The desktop's settings panel, drawn with Dear ImGui: master volume, field of view, look
// sensitivity, head bob, left-handed layout and the change marks. It shows beside the game's
// own settings panel (the menu) and beside the pause panel (a shop), and opens anywhere with
// the F1 key. It has no button of its own on the screen: a corner button sat where the thumb
// walks.
#include <string>
#include <vector>

#include "app/desktop/drawn_layout.h"
#include "app/desktop/settings.h"

namespace sk {
class World;
}

namespace sk::desktop {

class SettingsPanel {
 public:
  /// A rectangle of the window in pixels from the top left.
  struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(float x, float y) const { return x >= x0 && y >= y0 && x <= x1 && y <= y1; }
    bool overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
  };
  /// One pressable control of the panel as last drawn.
  struct Control {
    std::string name;
    Area area;
  };

  /// Draws the panel when it is open or a game panel it goes with is shown, recording its
  /// texts and controls in `drawn`; true when a setting changed this frame.
  bool draw(Settings& settings, World& world, float dp, DrawnLayout& drawn);
  void toggle() { open_ = !open_; }
  bool open() const { return open_; }
  /// Whether the point (window pixels from the top left) lies on the panel as last drawn: a
  /// click there is the panel's, not the game's.
  bool covers(float x, float y) const;
  /// Whether the panel was drawn last frame, where, and its controls.
  bool shown() const { return panel_shown_; }
  const Area& area() const { return panel_; }
  const std::vector<Control>& controls() const { return controls_; }

 private:
  bool open_ = false;
  Area panel_;
  bool panel_shown_ = false;
  std::vector<Control> controls_;
};

}  // namespace sk::desktop
