#include "platform/physics/ray_query.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "platform/physics/bullet_math.h"

namespace sk::physics_detail {
namespace {

bool is_trigger_object(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

constexpr btScalar kInsideFraction = btScalar(1e-6);

// Keeps the nearest hit, or every hit, of colliders that pass the mask. Bullet leaves out
// most shapes that contain the ray's origin by itself; the rest are dropped below.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const PhysicsRegistry& registry, const RayRequest& ray,
               std::vector<RaycastHit>* all_hits)
      : registry_(registry), ray_(ray), all_hits_(all_hits) {
    // Bullet's default cast is off by a centimetre on capsules and tilts box normals; the GJK
    // cast lands on the surface.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The proxy's group holds the layers of the object's colliders.
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & ray_.mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ray_.hit_triggers || !is_trigger_object(*object);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normal_in_world) override {
    const int child =
        result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const std::optional<std::uint32_t> slot =
        registry_.collider_at(*result.m_collisionObject, child);
    if (!slot) return m_closestHitFraction;
    const ColliderRecord& collider = *registry_.colliders.at_slot(*slot);
    // A body's proxy carries all its colliders' layers; each collider answers for its own.
    if ((layer_bit(collider.layer) & ray_.mask) == 0) return m_closestHitFraction;
    // The GJK cast reports a shape around the origin as hit at once; the player's eye sits
    // inside the player's own capsule, and such a hit would blind every ray.
    if (result.m_hitFraction <= kInsideFraction) return m_closestHitFraction;

    btVector3 normal = result.m_hitNormalLocal;
    if (!normal_in_world)
      normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
    RaycastHit hit;
    hit.collider = registry_.colliders.handle_of(*slot);
    hit.body = collider.body;
    hit.collider_user = collider.user;
    hit.owner_user = registry_.owner_user(collider);
    hit.trigger = collider.is_trigger;
    hit.distance = static_cast<float>(result.m_hitFraction) * ray_.length;
    hit.point = ray_.origin + ray_.direction * hit.distance;
    hit.normal = normal.fuzzyZero() ? -ray_.direction : glm::normalize(to_glm(normal));

    if (all_hits_ != nullptr) {
      all_hits_->push_back(hit);
      return m_closestHitFraction;
    }
    nearest_ = hit;
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  const std::optional<RaycastHit>& nearest() const { return nearest_; }

 private:
  const PhysicsRegistry& registry_;
  const RayRequest& ray_;
  std::vector<RaycastHit>* all_hits_;
  std::optional<RaycastHit> nearest_;
};

void cast(const btCollisionWorld& world, RayCollector& collector, const RayRequest& ray) {
  const btVector3 from = to_bt(ray.origin);
  const btVector3 to = to_bt(ray.origin + ray.direction * ray.length);
  world.rayTest(from, to, collector);
}

}  // namespace

std::optional<RaycastHit> cast_nearest(const btCollisionWorld& world,
                                       const PhysicsRegistry& registry, const RayRequest& ray) {
  RayCollector collector(registry, ray, nullptr);
  cast(world, collector, ray);
  return collector.nearest();
}

void cast_all(const btCollisionWorld& world, const PhysicsRegistry& registry, const RayRequest& ray,
              std::vector<RaycastHit>& hits) {
  RayCollector collector(registry, ray, &hits);
  cast(world, collector, ray);
}

}  // namespace sk::physics_detail
