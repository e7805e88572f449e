/*
 * Keeps at most one timed message per source and draws the unexpired ones in a single ImGui window
 * centred at the top. show() stores an end time and draw() compares it with its own `now`, so both
 * need the same clock. Expired messages stay stored but undrawn until their source calls show()
 * again.
 */
#include "app/desktop/screen_messages.h"

#include <imgui.h>

#include <algorithm>

namespace sk::desktop {
namespace {

// Long enough to read a file's path twice.
constexpr double kShownSeconds = 12.0;

}  // namespace

void ScreenMessages::show(std::string_view source, std::string text, double now) {
  // Removing first lets an empty text withdraw the source's message; a replacement goes to the
  // bottom.
  std::erase_if(messages_, [source](const Message& m) { return m.source == source; });
  if (text.empty()) return;
  messages_.push_back({std::string(source), std::move(text), now + kShownSeconds});
}

void ScreenMessages::draw(double now, float dp, DrawnLayout& drawn) const {
  const bool any = std::any_of(messages_.begin(), messages_.end(),
                               [now](const Message& m) { return now < m.until; });
  if (!any) return;
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, 16.0f * dp), ImGuiCond_Always,
                          ImVec2(0.5f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.6f, 0.0f));
  ImGui::Begin("##screen messages", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  std::string shown;
  for (const Message& m : messages_) {
    if (now >= m.until) continue;
    ImGui::TextWrapped("%s", m.text.c_str());
    shown += (shown.empty() ? "" : "\n") + m.text;
  }
  // Must come before End(), while this window is still the current one.
  const ImVec2 at = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  ImGui::End();
  drawn.add(DrawnPart::Kind::element, {at.x, at.y, at.x + size.x, at.y + size.y}, "screen messages",
            shown);
}

}  // namespace sk::desktop
