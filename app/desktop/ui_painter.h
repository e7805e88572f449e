#pragma once
// Draws the game's UI model over the scene with Dear ImGui's draw lists: every shown text,
// image, button, slider and on-screen key at its rectangle, panels behind their elements, and
// the world's labels where the camera shows them. It only reads the scene.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "app/desktop/drawn_layout.h"
#include "platform/runtime/world.h"

struct ImFont;
struct ImDrawList;
struct ImVec2;

namespace sk::desktop {

struct UiFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

class UiPainter {
 public:
  explicit UiPainter(UiFonts fonts) : fonts_(fonts) {}
  /// Paints into the current ImGui frame's background list, for a screen of `pixels`.
  /// `dp` is pixels per density-independent pixel, for the smallest sizes. What it draws is
  /// written into `drawn` after what is already there.
  void paint(World& world, glm::vec2 pixels, float dp, DrawnLayout& drawn);
  /// Adds a tick or a cross beside green and red labels, for players who cannot tell them by
  /// colour.
  void set_change_marks(bool on) { change_marks_ = on; }

 private:
  /// Paints `object` and its children; a top layer met on the way is set aside for the end.
  void paint_object(const GameObject& object, int depth, bool top_layer = false);
  void paint_labels(World& world);
  /// An arrow round the middle of the screen towards each guide marker the camera does not show.
  void paint_off_screen_markers(World& world);

  /// Draws `text` with its shadow and records where its glyphs went.
  void paint_text(ImFont* font, float size, ImVec2 at, unsigned int color, const std::string& text,
                  const GameObject& object);

  UiFonts fonts_;
  ImDrawList* list_ = nullptr;
  DrawnLayout* drawn_ = nullptr;
  std::vector<std::pair<ObjectRef, int>> on_top_;
  glm::vec2 screen_{0.0f};
  float dp_ = 1.0f;
  bool change_marks_ = true;
};

}  // namespace sk::desktop
