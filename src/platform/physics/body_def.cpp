/*
 * Supplies the default body description and checks a filled-in one, giving the first problem found
 * as text. The pose goes last, through the check_pose that colliders use too, and its empty result
 * is what marks the whole description as valid.
 */
#include "platform/physics/body_def.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/physics/collider_def.h"

namespace sk {
namespace {

bool fraction(float value) {
  return std::isfinite(value) && value >= 0.0f && value <= 1.0f;
}

}  // namespace

BodyDef default_body_def() {
  return BodyDef{};
}

std::optional<std::string> check_body_def(const BodyDef& def) {
  // is_kinematic is not consulted, so a kinematic body needs a positive mass as well.
  if (!std::isfinite(def.mass) || def.mass <= 0.0f) {
    return fmt::format("mass must be positive (got {})", def.mass);
  }
  const glm::vec3& v = def.linear_velocity;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
    return "linear velocity is not finite";
  }
  if (!fraction(def.linear_damping)) {
    return fmt::format("linear damping must be 0 to 1 (got {})", def.linear_damping);
  }
  if (!fraction(def.angular_damping)) {
    return fmt::format("angular damping must be 0 to 1 (got {})", def.angular_damping);
  }
  return check_pose(def.pose);
}

}  // namespace sk
