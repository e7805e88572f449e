#pragma once
// Bullet's pair filters, pointed at the registry's rules (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_registry.h"

namespace sk::physics_detail {

/// Decides which broad-phase pairs Bullet keeps. It replaces Bullet's group and mask test,
/// which would leave kinematic bodies and static triggers apart; the proxies' filter group
/// carries layer bits for the queries instead.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsRegistry& registry) : registry_(registry) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const PhysicsRegistry& registry_;
};

/// Points Bullet's compound-child hooks at the rules of whichever registry tagged the shapes,
/// so each collider of a multi-collider body keeps its own layer and ignored pairs. The hooks
/// are process-wide in Bullet; installing them again is harmless.
void install_child_shape_filter();

}  // namespace sk::physics_detail
