/*
 * Draws ads with Dear ImGui and notes each drawn part in a DrawnLayout, in the same screen
 * coordinates. The shown ad is a window over the whole display that returns true in the frame its
 * close button is pressed; the banner is only painted and takes no input. Both need an ImGui frame
 * under way, and dp turns their sizes into pixels.
 */
#include "app/desktop/ad_overlay.h"

#include <cmath>

#include <imgui.h>

namespace sk::desktop {

namespace {

DrawnRect last_item() {
  // ImGui remembers only the item submitted last, so this must be called right after the item it
  // measures.
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  return {a.x, a.y, b.x, b.y};
}

}  // namespace

bool draw_shown_ad(const ShownAdView& ad, float dp, DrawnLayout& drawn) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::SetNextWindowBgAlpha(0.96f);
  ImGui::Begin("##shown ad", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 size = io.DisplaySize;
  drawn.cover_all();
  drawn.add(DrawnPart::Kind::press_panel, {0, 0, size.x, size.y}, "Ad");
  // A poster of the advertised game, so an ad reads as an ad and not as the shop.
  list->AddRectFilledMultiColor(ImVec2(0, 0), size, IM_COL32(40, 60, 140, 255),
                                IM_COL32(120, 40, 140, 255), IM_COL32(200, 90, 60, 255),
                                IM_COL32(40, 120, 160, 255));
  const char* title = ad.rewarded ? "Watch to earn your reward" : "Advertisement";
  ImGui::SetWindowFontScale(2.2f);
  // Measured after the scale is set, because CalcTextSize uses the current font size; measured
  // earlier, the title would sit off centre.
  const ImVec2 t = ImGui::CalcTextSize(title);
  ImGui::SetCursorPos(ImVec2((size.x - t.x) * 0.5f, size.y * 0.38f));
  ImGui::TextUnformatted(title);
  drawn.add(DrawnPart::Kind::text, last_item(), "Ad", title);
  // The scale stays with the window until changed, so it is put back before the smaller texts are
  // measured.
  ImGui::SetWindowFontScale(1.0f);
  const std::string line = ad.kind + " - " + ad.unit_id;
  const ImVec2 l = ImGui::CalcTextSize(line.c_str());
  ImGui::SetCursorPos(ImVec2((size.x - l.x) * 0.5f, size.y * 0.5f));
  ImGui::TextUnformatted(line.c_str());
  drawn.add(DrawnPart::Kind::text, last_item(), "Ad", line);

  bool closed = false;
  const float button = 64.0f * dp;
  // The button is 140.8 dp wide and ends 16 dp from the right edge: at dp 1 on a display 1000 wide
  // it starts at 843.2.
  ImGui::SetCursorPos(ImVec2(size.x - button * 2.2f - 16 * dp, 16 * dp));
  if (ad.can_close) {
    closed = ImGui::Button("Close  X", ImVec2(button * 2.2f, button));
    drawn.add(DrawnPart::Kind::control, last_item(), "Ad", "Close  X");
  } else {
    // Rounded up, so 3.2 seconds shown leave 1.8 and read "Close in 2". The lower bound keeps the
    // count at 0 if closing is still not allowed after five seconds.
    const int wait = static_cast<int>(std::ceil(std::max(0.0, 5.0 - ad.seconds_up)));
    const std::string label = "Close in " + std::to_string(wait);
    ImGui::BeginDisabled();
    ImGui::Button(label.c_str(), ImVec2(button * 2.2f, button));
    ImGui::EndDisabled();
    // Noted as an element, not a control, since the disabled button cannot be pressed.
    drawn.add(DrawnPart::Kind::element, last_item(), "Ad", label);
  }
  ImGui::End();
  return closed;
}

void draw_banner(const BannerView& banner, float dp, DrawnLayout& drawn) {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // A width of zero or less means the full width of the display.
  const float w = banner.width_dp > 0 ? static_cast<float>(banner.width_dp) * dp : screen.x;
  const float h = static_cast<float>(banner.height_dp) * dp;
  float x = 0.0f, y = 0.0f;
  switch (banner.place) {
    case BannerView::Place::top:
      x = (screen.x - w) * 0.5f;
      break;
    case BannerView::Place::top_left:
      break;
    case BannerView::Place::bottom_left:
      y = screen.y - h;
      break;
  }
  // The foreground list is drawn over all windows, so a banner also lies above a shown ad.
  ImDrawList* list = ImGui::GetForegroundDrawList();
  list->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(250, 250, 245, 240));
  list->AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(60, 60, 60, 255));
  const std::string text = "Ad  " + banner.unit_id;
  const ImVec2 t = ImGui::CalcTextSize(text.c_str());
  const ImVec2 at(x + (w - t.x) * 0.5f, y + (h - t.y) * 0.5f);
  list->AddText(at, IM_COL32(40, 40, 40, 255), text.c_str());
  drawn.add(DrawnPart::Kind::element, {x, y, x + w, y + h}, "Banner");
  drawn.add(DrawnPart::Kind::text, {at.x, at.y, at.x + t.x, at.y + t.y}, "Banner", text);
}

}  // namespace sk::desktop
