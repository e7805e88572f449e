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

 private:
  bool open_ = false;
};

}  // namespace sk::desktop
