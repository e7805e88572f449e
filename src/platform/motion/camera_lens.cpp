/*
 * Converts between screen pixels and world space for a perspective camera and builds the matrices
 * for drawing. The setters refuse values out of range, so the conversions can divide by the screen
 * size and the picture's extent without checking again. `half_extent` ties the two directions
 * together: the ray multiplies by it and the projection to the screen divides by it. The camera's
 * pose is passed to each call and its rotation normalised there, so the lens holds no pose.
 */
#include "platform/motion/camera_lens.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/services/log.h"

namespace sk {
namespace {
// Closer to the camera plane than this, a point has no meaningful place on screen.
constexpr float kMinDepth = 1e-6f;
}  // namespace

CameraLens::CameraLens(float vertical_fov_degrees, float near_clip, float far_clip,
                       glm::vec2 screen_size) {
  // Going through the setters means a refused argument leaves the member's default in place.
  set_vertical_fov(vertical_fov_degrees);
  set_clip_planes(near_clip, far_clip);
  set_screen_size(screen_size);
}

void CameraLens::set_vertical_fov(float degrees) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::warning(fmt::format(
        "camera: field of view {} refused, it must lie between 0 and 180 degrees; keeping {}",
        degrees, vertical_fov_degrees_));
    return;
  }
  vertical_fov_degrees_ = degrees;
}

void CameraLens::set_clip_planes(float near_clip, float far_clip) {
  if (!(near_clip > 0.0f && far_clip > near_clip && std::isfinite(far_clip))) {
    Log::warning(fmt::format(
        "camera: clip planes {} to {} refused, they need 0 < near < far; keeping {} to {}",
        near_clip, far_clip, near_, far_));
    return;
  }
  near_ = near_clip;
  far_ = far_clip;
}

void CameraLens::set_screen_size(glm::vec2 pixels) {
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f && std::isfinite(pixels.x) &&
        std::isfinite(pixels.y))) {
    Log::warning(fmt::format(
        "camera: screen size {} x {} refused, both sides must be at least 1 pixel; keeping {} x {}",
        pixels.x, pixels.y, screen_size_.x, screen_size_.y));
    return;
  }
  screen_size_ = pixels;
}

glm::vec2 CameraLens::half_extent() const {
  // At 60 degrees this is tan 30 = 0.577; a 1920 x 1080 screen then gives about (1.026, 0.577).
  const float half_height = std::tan(glm::radians(vertical_fov_degrees_) * 0.5f);
  return {half_height * aspect(), half_height};
}

Ray CameraLens::ray_through_screen_point(glm::vec2 pixel, glm::vec3 camera_position,
                                         glm::quat camera_rotation) const {
  const glm::quat rotation = glm::normalize(camera_rotation);
  // Maps 0..size to -1..1: on a 1920 wide screen, x = 1440 gives 0.5.
  const glm::vec2 ndc = pixel / screen_size_ * 2.0f - 1.0f;
  // The point the ray passes at distance 1 in front of the camera, in camera space.
  const glm::vec3 through(ndc * half_extent(), 1.0f);
  Ray ray;
  // `through` has z = 1, so scaling it by the near distance lands on the near plane, also for
  // pixels off the centre.
  ray.origin = camera_position + rotation * (through * near_);
  ray.direction = glm::normalize(rotation * through);
  return ray;
}

ScreenPoint CameraLens::world_to_screen_point(glm::vec3 world, glm::vec3 camera_position,
                                              glm::quat camera_rotation) const {
  const glm::vec3 local = glm::inverse(glm::normalize(camera_rotation)) * (world - camera_position);
  ScreenPoint point;
  point.depth = local.z;
  // Dividing by such a small z would blow up, so the screen centre stands in for the pixel while
  // the depth is still reported.
  if (std::abs(local.z) < kMinDepth) {
    point.pixel = screen_size_ * 0.5f;
    return point;
  }
  const glm::vec2 ndc = glm::vec2(local.x, local.y) / local.z / half_extent();
  point.pixel = (ndc + 1.0f) * 0.5f * screen_size_;
  return point;
}

glm::mat4 CameraLens::view_matrix(glm::vec3 camera_position, glm::quat camera_rotation) {
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), camera_position) *
                              glm::mat4_cast(glm::normalize(camera_rotation));
  return glm::inverse(placement);
}

glm::mat4 CameraLens::projection_matrix() const {
  // The left-handed form matches a camera looking along +Z, and NO stands for a depth range of -1
  // to 1.
  return glm::perspectiveLH_NO(glm::radians(vertical_fov_degrees_), aspect(), near_, far_);
}

}  // namespace sk
