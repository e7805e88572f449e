/*
 * Converts between Euler degrees and quaternions, and between local and world placements.
 * `relative_to` undoes `compose` as long as no component of the parent's scale is zero, since it
 * divides by them. Scales combine component by component, so shear is not represented.
 */
#include "platform/runtime/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace sk {

glm::quat euler_degrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 to_euler_degrees(const glm::quat& rotation) {
  // Matches euler_degrees: R = Ry * Rx * Rz.
  float x = 0, y = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  // Extraction gives angles from -180 to 180; a negative one is moved up a turn, so -90 reads as
  // 270.
  for (int i = 0; i < 3; ++i)
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
  return degrees;
}

Transform compose(const Transform& parent, const Transform& local) {
  Transform world;
  // Scale, then rotate, then move: local x = 1 under an unrotated parent of scale 2 at x = 5 lands
  // at 7.
  world.position = parent.position + parent.rotation * (parent.scale * local.position);
  world.rotation = glm::normalize(parent.rotation * local.rotation);
  world.scale = parent.scale * local.scale;
  return world;
}

Transform relative_to(const Transform& parent, const Transform& world) {
  Transform local;
  const glm::quat inverse = glm::inverse(parent.rotation);
  local.position = (inverse * (world.position - parent.position)) / parent.scale;
  local.rotation = glm::normalize(inverse * world.rotation);
  local.scale = world.scale / parent.scale;
  return local;
}

}  // namespace sk
