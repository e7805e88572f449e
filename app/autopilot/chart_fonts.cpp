/*
 * The first request for either weight loads both faces through FreeType and wraps them for cairo;
 * later requests only pick a pointer, so a failed load stays null and is not tried again.
 */
#include "app/autopilot/chart_fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <string>

namespace sk::autopilot {
namespace {

std::string font_dir() {
  // Set but empty counts as unset, so the path never becomes "/DejaVuSans.ttf".
  if (const char* dir = std::getenv("STOREKEEPER_FONT_DIR"); dir != nullptr && *dir != '\0')
    return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

// The faces live as long as the process: cairo may keep fonts made from them in its caches.
struct Faces {
  FT_Library library = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;

  Faces() {
    if (FT_Init_FreeType(&library) != 0) return;
    regular = load("DejaVuSans.ttf");
    bold = load("DejaVuSans-Bold.ttf");
  }

  cairo_font_face_t* load(const char* file) const {
    FT_Face face = nullptr;
    if (FT_New_Face(library, (font_dir() + "/" + file).c_str(), 0, &face) != 0) return nullptr;
    // Cairo does not take over the FT_Face, which must outlive the cairo face made from it: hence
    // no FT_Done_Face on success, and cairo's face released first on failure.
    cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_status(made) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(made);
      FT_Done_Face(face);
      return nullptr;
    }
    return made;
  }
};

}  // namespace

cairo_font_face_t* chart_font(bool bold) {
  static const Faces faces;
  // The pointer is borrowed: a caller that destroyed it would take the reference kept here.
  return bold ? faces.bold : faces.regular;
}

}  // namespace sk::autopilot
