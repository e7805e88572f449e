#pragma once
// What ray casts and overlap tests take and give back.
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "platform/physics/physics_handles.h"

namespace sk {

/// Whether a query can hit trigger colliders.
enum class TriggerQuery {
  use_global,  ///< the world's setting (`PhysicsWorld::queries_hit_triggers`, default true)
  collide,     ///< triggers are hit
  ignore,      ///< triggers are skipped
};

/// A ray's length when none is given. Rays are cut at `kLongestRay` world units.
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();
inline constexpr float kLongestRay = 10000.0f;

struct RaycastHit {
  ColliderHandle collider;
  /// The collider's body, or null for a static collider.
  BodyHandle body;
  std::uint64_t collider_user = 0;
  /// The body's user value when the collider has a body, else the collider's own.
  std::uint64_t owner_user = 0;
  glm::vec3 point{0.0f};
  /// Surface normal at `point`, facing the ray's origin.
  glm::vec3 normal{0.0f};
  /// From the ray's origin to `point`.
  float distance = 0.0f;
  /// The collider is a trigger volume.
  bool trigger = false;
};

}  // namespace sk
