/*
 * Finds the collider slots that a sphere touches by posing a temporary sphere object at the centre
 * and having Bullet's `contactTest` run it against the world. Bullet asks `needsCollision` about
 * each broad-phase candidate, then hands the contact points to `addSingleResult`, which maps each
 * to a slot and filters it. The raw list can name a slot more than once, so it is sorted and made
 * unique at the end.
 */
#include "platform/physics/sphere_overlap.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"

namespace sk::physics_detail {
namespace {

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const PhysicsRegistry& registry, const btCollisionObject& probe, LayerMask mask,
                   bool hit_triggers, std::vector<std::uint32_t>& slots)
      : registry_(registry),
        probe_(probe),
        mask_(mask),
        hit_triggers_(hit_triggers),
        slots_(slots) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask_) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const bool trigger =
        (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    return hit_triggers_ || !trigger;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // Bullet reports near misses too; only touching or overlapping shapes count.
    if (point.getDistance() > 0) return 0;
    // The probe can come as either side of the contact, so it is told apart by address.
    const btCollisionObjectWrapper* other = first->getCollisionObject() == &probe_ ? second : first;
    // The wrapper of a compound's part carries that part's own shape.
    std::optional<std::uint32_t> slot = registry_.collider_of_shape(other->getCollisionShape());
    if (!slot) slot = registry_.collider_at(*other->getCollisionObject(), -1);
    if (!slot) return 0;
    // The proxy test passes a whole body when one of its layers matches. With colliders on layers
    // 2 and 5 and a mask of layer 2 only, the part on layer 5 is dropped here.
    if ((layer_bit(registry_.colliders.at_slot(*slot)->layer) & mask_) == 0) return 0;
    slots_.push_back(*slot);
    return 0;
  }

 private:
  const PhysicsRegistry& registry_;
  const btCollisionObject& probe_;
  LayerMask mask_;
  bool hit_triggers_;
  std::vector<std::uint32_t>& slots_;
};

}  // namespace

void overlap_sphere_slots(btCollisionWorld& world, const PhysicsRegistry& registry,
                          glm::vec3 centre, float radius, LayerMask mask, bool hit_triggers,
                          std::vector<std::uint32_t>& slots) {
  slots.clear();
  btSphereShape sphere(radius);
  // The probe is never added to the world. It points at `sphere`, so both must outlive the
  // `contactTest` call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform placement;
  placement.setIdentity();
  placement.setOrigin(to_bt(centre));
  probe.setWorldTransform(placement);
  OverlapCollector collector(registry, probe, mask, hit_triggers, slots);
  world.contactTest(&probe, collector);
  // `unique` only removes neighbours, hence the sort first: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
}

}  // namespace sk::physics_detail
