/*
 * Loads the regular and bold faces into ImGui's font atlas, which owns them; an ImGui context must
 * exist first.
 */
#include "app/desktop/fonts.h"

#include <cstdlib>

#include <imgui.h>

namespace sk::desktop {

std::filesystem::path font_dir() {
  // A variable set to an empty string counts as unset.
  if (const char* dir = std::getenv("STOREKEEPER_FONT_DIR"); dir != nullptr && *dir != '\0')
    return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

std::optional<UiFonts> load_fonts(float pixel_size, std::string& error) {
  // The ranges are static because ImGui keeps only the pointer and reads it when the atlas is
  // built, after this returns.
  ImGuiIO& io = ImGui::GetIO();
  // Latin with the currency signs, and the tick and cross beside the change.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x26A1, 0x26A1, 0x2713, 0x2718, 0};
  ImFontConfig config;
  config.OversampleH = 2;
  UiFonts fonts;
  for (auto [file, slot] : {std::pair{"DejaVuSans.ttf", &fonts.regular},
                            std::pair{"DejaVuSans-Bold.ttf", &fonts.bold}}) {
    const std::filesystem::path path = font_dir() / file;
    // Checked first, since ImGui by default asserts on a file it cannot open.
    if (!std::filesystem::exists(path)) {
      error = "the font " + path.string() + " is missing (Debian: fonts-dejavu-core)";
      return std::nullopt;
    }
    *slot = io.Fonts->AddFontFromFileTTF(path.c_str(), pixel_size, &config, ranges);
    if (*slot == nullptr) {
      error = "the font " + path.string() + " cannot be read";
      return std::nullopt;
    }
  }
  return fonts;
}

}  // namespace sk::desktop
