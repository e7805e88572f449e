/*
 * Passes Bullet's collision questions to the registry at two levels: whole objects in the broad
 * phase, then single child shapes once a compound is involved. The second level works only after
 * install_child_shape_filter has run.
 */
#include "platform/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace sk::physics_detail {
namespace {

// Shapes that are not a registry's (a query's probe) always pass.
bool child_shapes_may_collide(const btCollisionShape* a, const btCollisionShape* b) {
  // The user pointer is cast unchecked, so a shape that carries one must point it at a
  // PhysicsRegistry.
  const auto* registry = static_cast<const PhysicsRegistry*>(a->getUserPointer());
  if (registry == nullptr || b->getUserPointer() != registry) return true;
  const std::optional<std::uint32_t> slot_a = registry->collider_of_shape(a);
  const std::optional<std::uint32_t> slot_b = registry->collider_of_shape(b);
  if (!slot_a || !slot_b) return true;
  return registry->colliders_may_collide(*slot_a, *slot_b);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* object_a = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* object_b = static_cast<const btCollisionObject*>(b->m_clientObject);
  // Without a collision object on both sides there is nothing to ask the registry about, so the
  // pair is dropped.
  if (object_a == nullptr || object_b == nullptr) return false;
  return registry_.objects_may_collide(*object_a, *object_b);
}

void install_child_shape_filter() {
  // Bullet keeps separate hooks for a compound against a single shape and for two compounds, so
  // both must be set.
  gCompoundChildShapePairCallback = child_shapes_may_collide;
  gCompoundCompoundChildShapePairCallback = child_shapes_may_collide;
}

}  // namespace sk::physics_detail
