/*
 * Pins an auto-height ImGui window at three fifths of the screen's width and measures it before
 * closing it.
 */
#include "app/desktop/notice.h"

#include <imgui.h>

namespace sk::desktop {

float draw_notice(const char* id, const std::string& text, float dp, float top) {
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, top), ImGuiCond_Always,
                          ImVec2(0.5f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.6f, 0.0f));
  ImGui::Begin(id, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  // Goes through "%s" so that a percent sign in the text is printed, not read as a format.
  ImGui::TextWrapped("%s", text.c_str());
  const float bottom = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y + 8.0f * dp;
  ImGui::End();
  return bottom;
}

}  // namespace sk::desktop
