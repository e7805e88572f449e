#include "app/desktop/settings_panel.h"

#include <algorithm>
#include <optional>

#include <imgui.h>

#include "platform/bodies/camera.h"
#include "platform/runtime/ui/rect_transform.h"
#include "platform/runtime/world.h"

namespace sk::desktop {
namespace {

// The game's panels the options go with: the menu's settings and a shop's pause panel.
constexpr const char* kGamePanels[] = {"Canvas/SettingPanel", "HUD/PausePanel"};

// Every pressable control is at least 48 dp; the frames are a little taller so the slider's
// knob, which sits inside its frame, is 48 dp too.
constexpr float kFrameDp = 52.0f;
constexpr float kKnobDp = 48.0f;
constexpr float kGapDp = 16.0f;
constexpr float kMarginDp = 8.0f;
constexpr float kWidestDp = 440.0f;
constexpr float kNarrowestDp = 260.0f;

// The shown game panel's rectangle in window pixels from the top left, if one is shown.
std::optional<SettingsPanel::Area> shown_game_panel(World& world, float window_height) {
  for (const char* path : kGamePanels) {
    const ObjectRef panel = world.find(path);
    if (!panel || !panel->active_in_hierarchy()) continue;
    const ScreenRect r = screen_rect_of(*panel, Screen::of(world).size);
    // The game's pixels count from the bottom, ImGui's from the top.
    return SettingsPanel::Area{r.min.x, window_height - r.max.y, r.max.x, window_height - r.min.y};
  }
  return std::nullopt;
}

// How far down the shop's HUD reaches from the top of the screen, in window pixels: the
// lowest edge of what the HUD drew this frame for its elements in the screen's top half (the
// cash, the level, the pause button, the objective line, the call for a customer), not for
// its panels in the middle. Zero where there is no HUD.
float hud_top_band(World& world, const DrawnLayout& drawn) {
  const glm::vec2 screen = Screen::of(world).size;
  float band = 0.0f;
  for (const DrawnPart& part : drawn) {
    // The HUD's own element the part belongs to: the child of the HUD it sits in.
    const GameObject* element = part.object.get();
    while (element != nullptr && element->parent() && element->parent()->parent())
      element = element->parent().get();
    if (element == nullptr || !element->parent() || element->parent()->name() != "HUD") continue;
    if (screen_rect_of(*element, screen).min.y >= screen.y * 0.5f)
      band = std::max(band, part.rect.y1);
  }
  return band;
}

SettingsPanel::Area last_item() {
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  return {a.x, a.y, b.x, b.y};
}

DrawnRect drawn_rect(const SettingsPanel::Area& a) {
  return {a.x0, a.y0, a.x1, a.y1};
}

SettingsPanel::Area joined(const SettingsPanel::Area& a, const SettingsPanel::Area& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

bool SettingsPanel::draw(Settings& settings, World& world, float dp, DrawnLayout& drawn) {
  const ImGuiIO& io = ImGui::GetIO();
  const ImVec2 screen = io.DisplaySize;
  const std::optional<Area> game_panel = shown_game_panel(world, screen.y);
  panel_shown_ = open_ || game_panel.has_value();
  controls_.clear();
  if (!panel_shown_) return false;

  // Beside the game's panel where there is room, on whichever side has more; centred alone.
  const float gap = kGapDp * dp, margin = kMarginDp * dp;
  float width = std::min(kWidestDp * dp, screen.x - 2.0f * margin);
  ImVec2 at(screen.x * 0.5f, screen.y * 0.5f), pivot(0.5f, 0.5f);
  if (game_panel) {
    const float right = screen.x - margin - (game_panel->x1 + gap);
    const float left = game_panel->x0 - gap - margin;
    const float room = std::max(right, left);
    if (room >= kNarrowestDp * dp) {
      width = std::min(width, room);
      // From just under the HUD's top band down, where it covers none of the HUD's buttons and
      // words; placed by its top, so it stands still from the first frame it is drawn.
      at.y = hud_top_band(world, drawn) + margin;
      pivot = ImVec2(0.0f, 0.0f);
      at.x = right >= left ? game_panel->x1 + gap : game_panel->x0 - gap - width;
    }
  }
  ImGui::SetNextWindowPos(at, ImGuiCond_Always, pivot);
  ImGui::SetNextWindowSize(ImVec2(width, 0.0f));

  const float frame_padding = std::max(2.0f, (kFrameDp * dp - ImGui::GetFontSize()) * 0.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12.0f * dp, frame_padding));
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, kKnobDp * dp);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10.0f * dp, 6.0f * dp));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f * dp, 10.0f * dp));
  ImGui::Begin("Game options", nullptr,
               ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
  bool changed = false;
  const auto slider = [&](const char* label, const char* id, float* value, float low, float high,
                          const char* format) {
    ImGui::TextWrapped("%s", label);
    drawn.add(DrawnPart::Kind::text, drawn_rect(last_item()), "Options", label);
    ImGui::PushItemWidth(-1.0f);
    const bool moved = ImGui::SliderFloat(id, value, low, high, format);
    ImGui::PopItemWidth();
    controls_.push_back({label, last_item()});
    return moved;
  };
  // The box and its words are one control: a press on either turns it.
  const auto check = [&](const char* label, const char* id, bool* value) {
    bool turned = ImGui::Checkbox(id, value);
    Area area = last_item();
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextWrapped("%s", label);
    drawn.add(DrawnPart::Kind::text, drawn_rect(last_item()), "Options", label);
    if (ImGui::IsItemClicked()) {
      *value = !*value;
      turned = true;
    }
    area = joined(area, last_item());
    controls_.push_back({label, area});
    return turned;
  };

  float volume = settings.master_volume * 100.0f;
  if (slider("Master volume", "##volume", &volume, 0.0f, 100.0f, "%.0f %%")) {
    settings.master_volume = volume / 100.0f;
    changed = true;
  }
  changed |=
      slider("Field of view", "##fov", &settings.field_of_view, 40.0f, 100.0f, "%.0f degrees");
  changed |= slider("Look sensitivity", "##look", &settings.look_sensitivity, 0.1f, 5.0f, "%.1fx");
  // Short enough to take two lines at most beside the box, on a 4:3 screen too.
  changed |= check("Head bob while walking", "##bob", &settings.head_bob);
  changed |= check("Left-handed: walk on the right", "##hand", &settings.left_handed);
  changed |= check("A tick or cross on the change", "##marks", &settings.change_marks);
  // Alone, the panel closes itself; beside a game panel it goes when that panel goes.
  if (!game_panel) {
    if (ImGui::Button("Close", ImVec2(-1.0f, 0.0f))) open_ = false;
    controls_.push_back({"Close", last_item()});
  }
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  panel_ = {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
  ImGui::End();
  drawn.add(DrawnPart::Kind::press_panel, drawn_rect(panel_), "Options");
  for (const Control& control : controls_)
    drawn.add(DrawnPart::Kind::control, drawn_rect(control.area), "Options", control.name);
  ImGui::PopStyleVar(4);
  return changed;
}

bool SettingsPanel::covers(float x, float y) const {
  return panel_shown_ && panel_.contains(x, y);
}

}  // namespace sk::desktop
