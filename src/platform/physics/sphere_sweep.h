#pragma once
// Sweeping a sphere through Bullet's broad phase (internal to the physics module).
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/collision_layers.h"
#include "platform/physics/physics_registry.h"
#include "platform/physics/query_types.h"

namespace sk::physics_detail {

struct SweepRequest {
  glm::vec3 origin{0.0f};
  float radius = 0.5f;
  /// Unit length.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  /// Finite, above zero.
  float length = 1.0f;
  LayerMask mask = kDefaultRaycastMask;
  bool hit_triggers = true;
};

/// Every collider the moving sphere meets on its way, one hit each (the first contact), in no
/// particular order. `point` is the contact, `distance` how far the centre travelled to it.
void sweep_sphere_all(const btCollisionWorld& world, const PhysicsRegistry& registry,
                      const SweepRequest& sweep, std::vector<RaycastHit>& hits);

}  // namespace sk::physics_detail
