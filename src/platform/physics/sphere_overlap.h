#pragma once
// Exact sphere overlap tests through Bullet's broad phase (internal to the physics module).
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/collision_layers.h"
#include "platform/physics/physics_registry.h"

namespace sk::physics_detail {

/// Slots of the colliders overlapping the sphere, each once, in slot order. `radius` is above
/// zero and finite.
void overlap_sphere_slots(btCollisionWorld& world, const PhysicsRegistry& registry,
                          glm::vec3 centre, float radius, LayerMask mask, bool hit_triggers,
                          std::vector<std::uint32_t>& slots);

}  // namespace sk::physics_detail
