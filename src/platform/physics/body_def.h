#pragma once
// What a rigid body is made of, with its defaults in one place.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/pose.h"

namespace sk {

/// Everything needed to create a rigid body. Start from `default_body_def()`. A body has no
/// shape of its own: colliders attached to it give it one (several make a compound).
struct BodyDef {
  /// World placement of the body's origin, which is also its centre of mass.
  Pose pose;
  /// Kilograms, above zero (a kinematic body keeps it for when it turns dynamic).
  float mass = 1.0f;
  bool use_gravity = true;
  /// A kinematic body is moved by the game (`set_body_pose`) and pushes dynamic bodies, but
  /// forces and collisions never move it.
  bool is_kinematic = false;
  /// Starting velocity, world units per second.
  glm::vec3 linear_velocity{0.0f};
  /// Fraction of linear / angular velocity lost per second, 0 to 1.
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
  /// Opaque to physics; the "owner" of hits on the body's colliders.
  std::uint64_t user = 0;
  /// A disabled body and all its colliders are out of the world.
  bool enabled = true;
};

/// Mass 1, gravity on, dynamic, at rest at the origin, no linear damping, angular damping
/// 0.05, user 0, enabled.
BodyDef default_body_def();

/// What is wrong with `def` as outside input, or nothing.
std::optional<std::string> check_body_def(const BodyDef& def);

}  // namespace sk
