#pragma once
// What a camera sees: rays through screen points and where a world point shows on screen.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

/// Where a world point shows on screen: `pixel` in screen pixels and `depth`, its distance in
/// front of the camera along the camera's forward axis. A depth of 0 or less means the point is
/// not in front of the camera; its pixel then lies on the mirrored side and must not be used.
struct ScreenPoint {
  glm::vec2 pixel{0.0f};
  float depth = 0.0f;
  bool in_front() const { return depth > 0.0f; }
};

/// A perspective lens. Screen pixels are counted from the bottom-left corner of the screen,
/// x to the right and y up, as in the engines: (0, 0) is the bottom-left corner and
/// (width, height) the top-right one. A front end whose pointer counts from the top flips y
/// (height - y) before asking for a ray. The camera looks along its local +Z, with +Y up and +X
/// to the right of the picture; its rotation maps these into the world.
///
/// Defaults as in the engines: 60 degrees vertical field of view, near 0.3, far 1000, on a
/// 1920 x 1080 screen.
class CameraLens {
 public:
  CameraLens() = default;
  CameraLens(float vertical_fov_degrees, float near_clip, float far_clip, glm::vec2 screen_size);

  /// Refused with a warning unless strictly between 0 and 180 degrees.
  void set_vertical_fov(float degrees);
  float vertical_fov() const { return vertical_fov_degrees_; }
  /// Refused with a warning unless 0 < near < far, both finite.
  void set_clip_planes(float near_clip, float far_clip);
  float near_clip() const { return near_; }
  float far_clip() const { return far_; }
  /// Refused with a warning unless both sides are at least one pixel.
  void set_screen_size(glm::vec2 pixels);
  glm::vec2 screen_size() const { return screen_size_; }
  float aspect() const { return screen_size_.x / screen_size_.y; }

  /// The ray from the camera through `pixel`; it starts on the near plane, as a tap ray does.
  Ray ray_through_screen_point(glm::vec2 pixel, glm::vec3 camera_position,
                               glm::quat camera_rotation) const;
  /// The inverse: where `world` shows on screen, and how far in front of the camera it is.
  ScreenPoint world_to_screen_point(glm::vec3 world, glm::vec3 camera_position,
                                    glm::quat camera_rotation) const;

  /// World to camera space (+X right, +Y up, +Z forward), for drawing.
  static glm::mat4 view_matrix(glm::vec3 camera_position, glm::quat camera_rotation);
  /// Camera space to OpenGL clip space (depth -1 at near, 1 at far), for drawing; the picture
  /// it draws matches `world_to_screen_point`.
  glm::mat4 projection_matrix() const;

 private:
  /// Half the size of the picture at distance 1 in front of the camera.
  glm::vec2 half_extent() const;

  float vertical_fov_degrees_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  glm::vec2 screen_size_{1920.0f, 1080.0f};
};

}  // namespace sk
