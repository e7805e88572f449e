#pragma once
// The desktop's settings panel, drawn with Dear ImGui: master volume, field of view, look
// sensitivity, head bob, left-handed layout and the change marks. It opens with the gear
// button in the top left corner, the F1 key, or beside the game's own settings panel.
#include "app/desktop/settings.h"

namespace sk {
class World;
}

namespace sk::desktop {

class SettingsPanel {
 public:
  /// Draws the gear and, when open, the panel; true when a setting changed this frame.
  bool draw(Settings& settings, World& world, float dp);
  void toggle() { open_ = !open_; }
  bool open() const { return open_; }
  /// Whether the point (window pixels from the top left) lies on the gear or the open panel as
  /// last drawn: a click there is the panel's, not the game's.
  bool covers(float x, float y) const;

 private:
  struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(float x, float y) const { return x >= x0 && y >= y0 && x <= x1 && y <= y1; }
  };
  bool open_ = false;
  Area gear_;
  Area panel_;
  bool panel_shown_ = false;
};

}  // namespace sk::desktop
