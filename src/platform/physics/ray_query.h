#pragma once
// Ray casts through Bullet's broad phase (internal to the physics module).
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/collision_layers.h"
#include "platform/physics/physics_registry.h"
#include "platform/physics/query_types.h"

namespace sk::physics_detail {

struct RayRequest {
  glm::vec3 origin{0.0f};
  /// Unit length.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  /// Finite, above zero.
  float length = 1.0f;
  LayerMask mask = kDefaultRaycastMask;
  bool hit_triggers = true;
};

std::optional<RaycastHit> cast_nearest(const btCollisionWorld& world,
                                       const PhysicsRegistry& registry, const RayRequest& ray);
void cast_all(const btCollisionWorld& world, const PhysicsRegistry& registry, const RayRequest& ray,
              std::vector<RaycastHit>& hits);

}  // namespace sk::physics_detail
