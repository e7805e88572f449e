#pragma once
// A player walking the grocery at the real window: turning with right-button drags until the
// view points at a spot, walking there with W, clicking where the camera shows things.
#include <algorithm>
#include <cmath>

#include "core/gameplay_manager.h"
#include "desktop/window/window_player.h"
#include "interaction/player_rig.h"
#include "interaction/touch_input.h"
#include "platform/actors/first_person_controller.h"

namespace sk::test {

/// How far one pixel of mouse movement turns the view: the bindings' 0.12 times the walking
/// controller's 2 degrees.
constexpr float kDegreesPerPixel = 0.24f;

inline float wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

class WindowWalker : public WindowPlayer {
 protected:
  using Manager = GameplayManager<Mode::grocery>;
  Manager& manager() { return *Manager::instance; }
  GameObject& walker() { return *rig_of(manager()).walking_player; }
  GameObject& head() { return *rig_of(manager()).walking_camera; }
  FirstPersonController& legs() { return *walker().get_component<FirstPersonController>(); }
  Camera& ray_camera() { return *rig_of(manager()).touch_input->ray_camera; }

  /// Turns the body and tilts the head with right-button drags until the view points at
  /// `target`.
  void look_at(glm::vec3 target) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      const glm::vec3 d = target - head().position();
      const glm::vec3 f = forward_of(walker().rotation());
      const float yaw_error =
          wrap(glm::degrees(std::atan2(d.x, d.z)) - glm::degrees(std::atan2(f.x, f.z)));
      const float pitch_error =
          glm::degrees(std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z)))) - legs().pitch();
      if (std::abs(yaw_error) < 0.5f && std::abs(pitch_error) < 0.5f) return;
      look_by(static_cast<int>(std::lround(yaw_error / kDegreesPerPixel)),
              static_cast<int>(std::lround(-pitch_error / kDegreesPerPixel)));
    }
  }
  /// Walks with W towards the spot (x, z) on the floor until within `stop` of it.
  void walk_to(float x, float z, float stop = 0.15f) {
    for (int leg = 0; leg < 60; ++leg) {
      const glm::vec3 at = walker().position();
      const float left = glm::length(glm::vec2(x - at.x, z - at.z));
      if (left < stop) return;
      look_at({x, head().position().y, z});
      push_key(SDL_SCANCODE_W, true);
      // Four units a second: short strides, steered again after each.
      run_frames(std::min(left - stop * 0.5f, 1.2f) / 4.0f);
      push_key(SDL_SCANCODE_W, false);
      frames(1);
    }
    ADD_FAILURE() << "could not walk to " << x << ", " << z;
  }
  void run_frames(float seconds) {
    frames(std::max(1, static_cast<int>(std::lround(seconds / kFrame))));
  }
  /// Clicks where the ray camera shows `point`.
  void click_world(glm::vec3 point) {
    const ScreenPoint p = ray_camera().world_to_screen_point(point);
    ASSERT_TRUE(p.in_front());
    click_at(p.pixel);
  }
};

}  // namespace sk::test
