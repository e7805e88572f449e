#pragma once
// A message for the player over the top of the screen: damaged settings, what is not saved.
#include <string>

namespace sk::desktop {

/// Draws `text` wrapped in a box centred `top` pixels from the top of the screen, with Dear
/// ImGui (between its NewFrame and Render); `id` names the box, "##..." to show no title.
/// Returns where the box ends, for a notice below it.
float draw_notice(const char* id, const std::string& text, float dp, float top);

}  // namespace sk::desktop
