/*
 * Builds collider shapes of the three kinds and checks a collider's description before anything is
 * made from it. The builders set only the fields their kind uses, keep the defaults in the others
 * and check nothing. The checks return the first problem as text, or nothing: check_collider_def
 * goes from shape to centre to layer and ends with check_pose, which also serves callers that have
 * only a pose.
 */
#include "platform/physics/collider_def.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/physics/collision_layers.h"

namespace sk {
namespace {

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Infinity passes a plain test against zero, so finiteness is tested as well; NaN fails both.
bool positive(float value) {
  return std::isfinite(value) && value > 0.0f;
}

}  // namespace

ColliderShape box_shape(glm::vec3 half_extents) {
  ColliderShape shape;
  shape.kind = ShapeKind::box;
  shape.half_extents = half_extents;
  return shape;
}

ColliderShape sphere_shape(float radius) {
  ColliderShape shape;
  shape.kind = ShapeKind::sphere;
  shape.radius = radius;
  return shape;
}

ColliderShape capsule_shape(float radius, float height) {
  ColliderShape shape;
  shape.kind = ShapeKind::capsule;
  shape.radius = radius;
  shape.height = height;
  return shape;
}

ColliderDef default_collider_def() {
  return ColliderDef{};
}

std::optional<std::string> check_pose(const Pose& pose) {
  if (!finite(pose.position)) return "pose position is not finite";
  const glm::quat& q = pose.rotation;
  if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
    return "pose rotation is not finite";
  }
  // The rotation need not have unit length: (0.5, 0, 0, 0) passes, and only a length below 1e-6,
  // too short to give a direction, is rejected.
  if (glm::length(q) < 1e-6f) return "pose rotation is zero";
  return std::nullopt;
}

std::optional<std::string> check_collider_def(const ColliderDef& def) {
  const ColliderShape& shape = def.shape;
  switch (shape.kind) {
    case ShapeKind::box:
      if (!positive(shape.half_extents.x) || !positive(shape.half_extents.y) ||
          !positive(shape.half_extents.z)) {
        return fmt::format("box half extents must be positive (got {}, {}, {})",
                           shape.half_extents.x, shape.half_extents.y, shape.half_extents.z);
      }
      break;
    case ShapeKind::sphere:
      if (!positive(shape.radius)) {
        return fmt::format("sphere radius must be positive (got {})", shape.radius);
      }
      break;
    case ShapeKind::capsule:
      if (!positive(shape.radius)) {
        return fmt::format("capsule radius must be positive (got {})", shape.radius);
      }
      // Zero is allowed here: make_bullet_shape clamps the straight part, so radius 0.5 with
      // height 0.6 gives max(0, 0.6 - 1.0) = 0.
      if (!std::isfinite(shape.height) || shape.height < 0.0f) {
        return fmt::format("capsule height must not be negative (got {})", shape.height);
      }
      break;
    default:
      return "unknown shape kind";
  }
  if (!finite(def.centre)) return "centre is not finite";
  if (!is_valid_layer(def.layer)) {
    return fmt::format("layer must be 0 to 31 (got {})", def.layer);
  }
  return check_pose(def.pose);
}

}  // namespace sk
