#pragma once
// Cameras: a perspective view from an object, and rays through points of the screen.
#include <glm/vec2.hpp>

#include "platform/motion/camera_lens.h"
#include "platform/runtime/component.h"

namespace sk {

/// The screen the game is drawn on: its size in pixels and the player's field of view; a
/// world service. Taps are cast and labels placed through the same lens the picture is drawn
/// with, so the player's field of view is every camera's.
struct Screen {
  glm::vec2 size{1920.0f, 1080.0f};
  float player_field_of_view = 0.0f;  // vertical degrees; 0 keeps each camera's own
  static Screen& of(World& world);
};

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;

  /// The lens for the current screen: its size and the player's field of view, if one is set.
  CameraLens lens() const;
  /// A ray from the near plane through `pixel` (origin at the bottom left).
  Ray screen_point_to_ray(glm::vec2 pixel) const;
  /// Where the camera shows `world_point` on the screen.
  ScreenPoint world_to_screen_point(glm::vec3 world_point) const;

  void visit(FieldVisitor& v) override;
};

}  // namespace sk
