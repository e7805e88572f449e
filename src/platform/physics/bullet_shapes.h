#pragma once
// Bullet shapes for our collider shapes (internal to the physics module).
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/collider_def.h"
#include "platform/physics/pose.h"

namespace sk::physics_detail {

/// A shape of the given kind and size, centred on its own origin. The shape must be valid
/// (`check_collider_def`).
std::unique_ptr<btCollisionShape> make_bullet_shape(const ColliderShape& shape);

/// Where a collider's shape sits in the world: its frame's pose moved by its centre offset.
btTransform shape_transform(const btTransform& frame, glm::vec3 centre);

}  // namespace sk::physics_detail
