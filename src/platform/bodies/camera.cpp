/*
 * Each query builds its lens afresh from the world's Screen and the camera's own fields, so a
 * change to either shows in the next call.
 */
#include "platform/bodies/camera.h"

#include "platform/runtime/world.h"

namespace sk {

// The first call on a world adds a Screen with the default 1920 by 1080 size.
Screen& Screen::of(World& world) {
  if (Screen* s = world.service<Screen>()) return *s;
  return world.set_service(std::make_unique<Screen>());
}

CameraLens Camera::lens() const {
  const Screen& screen = Screen::of(world());
  // A player's 75 replaces a camera's 60; zero or a negative value leaves 60.
  const float fov =
      screen.player_field_of_view > 0.0f ? screen.player_field_of_view : field_of_view;
  return CameraLens(fov, near_clip_plane, far_clip_plane, screen.size);
}

Ray Camera::screen_point_to_ray(glm::vec2 pixel) const {
  const Transform t = game_object().world_transform();
  return lens().ray_through_screen_point(pixel, t.position, t.rotation);
}

ScreenPoint Camera::world_to_screen_point(glm::vec3 world_point) const {
  const Transform t = game_object().world_transform();
  // Only position and rotation reach the lens; the object's scale is left out.
  return lens().world_to_screen_point(world_point, t.position, t.rotation);
}

void Camera::visit(FieldVisitor& v) {
  v("field_of_view", field_of_view);
  v("near_clip_plane", near_clip_plane);
  v("far_clip_plane", far_clip_plane);
}

}  // namespace sk
