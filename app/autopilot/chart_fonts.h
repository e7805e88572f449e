#pragma once
// The chart's typeface, DejaVu Sans, loaded from its files as the window loads it: asking
// fontconfig for it cost a quarter of drawing the whole chart.
#include <cairo.h>

namespace sk::autopilot {

/// The regular or bold face from STOREKEEPER_FONT_DIR, else the usual Debian place; null when
/// its file cannot be loaded (cairo's own choice of font is used then). Loaded once, kept for
/// the process.
cairo_font_face_t* chart_font(bool bold);

}  // namespace sk::autopilot
