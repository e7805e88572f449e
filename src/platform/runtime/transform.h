#pragma once
// Placement of an object relative to its parent.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sk {

/// Local placement: position, rotation and scale relative to the parent (or the world).
struct Transform {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

/// Rotation from Euler angles in degrees (applied Z, then X, then Y, as the engines do).
glm::quat euler_degrees(const glm::vec3& degrees);
/// Euler angles in degrees of `rotation`, the inverse of `euler_degrees`.
glm::vec3 to_euler_degrees(const glm::quat& rotation);

/// World placement of `local` under a parent placed at `parent`.
Transform compose(const Transform& parent, const Transform& local);
/// Local placement that puts an object at world placement `world` under `parent`.
Transform relative_to(const Transform& parent, const Transform& world);

/// The engines' axes: +Z forward, +Y up, +X right.
inline glm::vec3 forward_of(const glm::quat& q) {
  return q * glm::vec3(0, 0, 1);
}
inline glm::vec3 up_of(const glm::quat& q) {
  return q * glm::vec3(0, 1, 0);
}
inline glm::vec3 right_of(const glm::quat& q) {
  return q * glm::vec3(1, 0, 0);
}

}  // namespace sk
