/*
 * Draws the options button and the settings panel each frame, editing the caller's Settings in
 * place and reporting whether anything changed. The panel shows when the player opened it or while
 * the game's own settings panel is active. Each draw also records both window rectangles, which
 * `covers` uses to tell the panel's clicks from the game's, so its answer is as fresh as the last
 * draw.
 */
#include "app/desktop/settings_panel.h"

#include <imgui.h>

#include "platform/runtime/world.h"

namespace sk::desktop {
namespace {

bool game_settings_shown(World& world) {
  const ObjectRef panel = world.find("Canvas/SettingPanel");
  return panel && panel->active_in_hierarchy();
}

}  // namespace

bool SettingsPanel::draw(Settings& settings, World& world, float dp) {
  ImGuiIO& io = ImGui::GetIO();
  // The gear: 56 dp square, above every 48 dp target of the game's own.
  const float gear = 56.0f * dp;
  ImGui::SetNextWindowPos(ImVec2(8.0f * dp, io.DisplaySize.y - gear - 8.0f * dp));
  ImGui::SetNextWindowBgAlpha(0.0f);
  ImGui::Begin("##gear", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  if (ImGui::Button("Options", ImVec2(gear * 1.9f, gear))) open_ = !open_;
  // Read before End, since these calls describe the window being built.
  gear_ = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y,
           ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
           ImGui::GetWindowPos().y + ImGui::GetWindowSize().y};
  ImGui::End();

  const bool beside_game_panel = game_settings_shown(world);
  // `open_` is left alone while the game's panel is up, so a panel the player opened stays after
  // that one closes.
  panel_shown_ = open_ || beside_game_panel;
  if (!panel_shown_) return false;
  bool changed = false;
  // The pivot is a share of the panel's own size: 0.5 centres it, while -0.05 puts its left edge
  // 21 pixels right of centre at a dp of 1 (420 * 0.05).
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_Always, ImVec2(beside_game_panel ? -0.05f : 0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(420.0f * dp, 0.0f));
  bool keep = true;
  // Beside the game's panel there is no close button, because closing would not hide it while that
  // one is active.
  ImGui::Begin(
      "Game options", beside_game_panel ? nullptr : &keep,
      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize);
  ImGui::PushItemWidth(-1.0f);
  ImGui::TextUnformatted("Master volume");
  float volume = settings.master_volume * 100.0f;
  if (ImGui::SliderFloat("##volume", &volume, 0.0f, 100.0f, "%.0f %%")) {
    settings.master_volume = volume / 100.0f;
    changed = true;
  }
  ImGui::TextUnformatted("Field of view");
  // `|=` does not short-circuit, so this slider is drawn even after an earlier change.
  changed |= ImGui::SliderFloat("##fov", &settings.field_of_view, 40.0f, 100.0f, "%.0f degrees");
  ImGui::TextUnformatted("Look sensitivity");
  changed |= ImGui::SliderFloat("##look", &settings.look_sensitivity, 0.1f, 5.0f, "%.1fx");
  ImGui::PopItemWidth();
  changed |= ImGui::Checkbox("Head bob while walking", &settings.head_bob);
  changed |=
      ImGui::Checkbox("Left-handed (walk on the right, look on the left)", &settings.left_handed);
  changed |= ImGui::Checkbox("Mark the change as right or wrong, not by colour alone",
                             &settings.change_marks);
  panel_ = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y,
            ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
            ImGui::GetWindowPos().y + ImGui::GetWindowSize().y};
  ImGui::End();
  if (!keep) open_ = false;
  return changed;
}

bool SettingsPanel::covers(float x, float y) const {
  return gear_.contains(x, y) || (panel_shown_ && panel_.contains(x, y));
}

}  // namespace sk::desktop
