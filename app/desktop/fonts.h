#pragma once
// The game's typeface, DejaVu Sans from the system's fonts, loaded into Dear ImGui's atlas.
#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/ui_painter.h"

namespace sk::desktop {

/// The folder holding DejaVuSans.ttf: STOREKEEPER_FONT_DIR, else the usual Debian place.
std::filesystem::path font_dir();

/// Loads regular and bold at `pixel_size` (with the tick and cross marks) into ImGui's atlas;
/// nothing when the files are missing, with `error` saying which.
std::optional<UiFonts> load_fonts(float pixel_size, std::string& error);

}  // namespace sk::desktop
