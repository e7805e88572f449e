#pragma once
// Messages for the player at the top of the screen for a while: what was found wrong with the
// settings or the shop's saved files at start, and where the old files are kept.
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/drawn_layout.h"

namespace sk::desktop {

class ScreenMessages {
 public:
  /// Shows `text` from `now` for a while; a later text from the same `source` replaces it.
  void show(std::string_view source, std::string text, double now);
  /// Draws the messages still shown at `now`, one under the other, and records them in `drawn`.
  void draw(double now, float dp, DrawnLayout& drawn) const;

 private:
  struct Message {
    std::string source;
    std::string text;
    double until = 0.0;
  };
  std::vector<Message> messages_;
};

}  // namespace sk::desktop
