/*
 * Moves a sphere along a straight line through the world and turns Bullet's reports into
 * `RaycastHit` records. `convexSweepTest` asks `needsCollision` about each candidate object, then
 * calls `addSingleResult`, which finds the collider, checks its own layer and appends a hit. No
 * hit shortens the sweep, so colliders behind the first one are reported too.
 */
#include "platform/physics/sphere_sweep.h"

#include <glm/geometric.hpp>

#include "platform/physics/bullet_math.h"

namespace sk::physics_detail {
namespace {

bool is_trigger_object(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const PhysicsRegistry& registry, const SweepRequest& sweep,
                 std::vector<RaycastHit>& hits)
      : registry_(registry), sweep_(sweep), hits_(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & sweep_.mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return sweep_.hit_triggers || !is_trigger_object(*object);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normal_in_world) override {
    // For a compound shape Bullet puts the child's index in `m_triangleIndex`. Without shape info,
    // -1 stands for no child.
    const int child =
        result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const std::optional<std::uint32_t> slot =
        registry_.collider_at(*result.m_hitCollisionObject, child);
    if (!slot) return btScalar(1);
    const ColliderRecord& collider = *registry_.colliders.at_slot(*slot);
    if ((layer_bit(collider.layer) & sweep_.mask) == 0) return btScalar(1);
    btVector3 normal = result.m_hitNormalLocal;
    // A normal is a direction, so it takes the object's rotation but not its position.
    if (!normal_in_world)
      normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
    RaycastHit hit;
    hit.collider = registry_.colliders.handle_of(*slot);
    hit.body = collider.body;
    hit.collider_user = collider.user;
    hit.owner_user = registry_.owner_user(collider);
    hit.trigger = collider.is_trigger;
    // The fraction runs from 0 to 1 along the sweep: 0.25 of a length of 8 gives a distance of 2.
    hit.distance = static_cast<float>(result.m_hitFraction) * sweep_.length;
    // Taken from Bullet rather than worked out from `distance`, which leads to the sphere's centre
    // and not to the surface it touches.
    hit.point = to_glm(result.m_hitPointLocal);
    // Normalizing a zero vector would give NaNs, so a missing normal becomes the reverse of the
    // sweep direction.
    hit.normal = normal.fuzzyZero() ? -sweep_.direction : glm::normalize(to_glm(normal));
    hits_.push_back(hit);
    // `m_closestHitFraction` also stays at its starting 1; lowering it would make Bullet skip
    // farther objects.
    return btScalar(1);  // keep sweeping: every object on the way is wanted
  }

 private:
  const PhysicsRegistry& registry_;
  const SweepRequest& sweep_;
  std::vector<RaycastHit>& hits_;
};

}  // namespace

// Hits are added after whatever `hits` already holds; it is not cleared here.
void sweep_sphere_all(const btCollisionWorld& world, const PhysicsRegistry& registry,
                      const SweepRequest& sweep, std::vector<RaycastHit>& hits) {
  const btSphereShape sphere(sweep.radius);
  btTransform from;
  from.setIdentity();
  from.setOrigin(to_bt(sweep.origin));
  // Copying `from` keeps the identity rotation, so the sphere moves without turning.
  btTransform to = from;
  to.setOrigin(to_bt(sweep.origin + sweep.direction * sweep.length));
  SweepCollector collector(registry, sweep, hits);
  world.convexSweepTest(&sphere, from, to, collector);
}

}  // namespace sk::physics_detail
