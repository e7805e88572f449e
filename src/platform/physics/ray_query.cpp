#include "platform/physics/ray_query.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "platform/physics/bullet_math.h"
#include "platform/physics/ray_shapes.h"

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
    // Our own shapes are met exactly (RayWalk). For any other, Bullet's default cast is off by
    // a centimetre on capsules and tilts box normals; the GJK cast lands on the surface.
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

// The objects whose bounds the ray crosses, from the broad phase as Bullet's own ray test
// finds them; each of our shapes is met exactly, anything else through Bullet's test.
class RayWalk final : public btBroadphaseRayCallback {
 public:
  RayWalk(RayCollector& collector, const btVector3& from, const btVector3& to)
      : collector_(collector), from_(from), to_(to) {
    const btVector3 direction = (to - from).normalized();
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] =
          direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
    }
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (collector_.m_closestHitFraction == btScalar(0)) return false;
    if (!collector_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& at = object.getWorldTransform();
    if (is_exact_ray_shape(shape)) {
      enter(object, shape, at, -1);
    } else if (is_compound_of_exact_shapes(shape)) {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        enter(object, *compound.getChildShape(i), at * compound.getChildTransform(i), i);
    } else {
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                      btTransform(btQuaternion::getIdentity(), to_),
                                      const_cast<btCollisionObject*>(&object), &shape, at,
                                      collector_);
    }
    return true;
  }

 private:
  static bool is_compound_of_exact_shapes(const btCollisionShape& shape) {
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!is_exact_ray_shape(*compound.getChildShape(i))) return false;
    return true;
  }

  // `child`: the compound child's index, as Bullet reports it, or -1 for a shape of its own.
  void enter(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& at,
             int child) {
    const btTransform inverse = at.inverse();
    const std::optional<SegmentEntry> entry = enter_shape(shape, inverse * from_, inverse * to_);
    if (!entry || entry->fraction >= collector_.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo part{-1, child};
    btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &part : nullptr,
                                            at.getBasis() * entry->normal, entry->fraction);
    collector_.addSingleResult(result, true);
  }

  RayCollector& collector_;
  btVector3 from_;
  btVector3 to_;
};

void cast(const btCollisionWorld& world, RayCollector& collector, const RayRequest& ray) {
  const btVector3 from = to_bt(ray.origin);
  const btVector3 to = to_bt(ray.origin + ray.direction * ray.length);
  RayWalk walk(collector, from, to);
  // Bullet's own const ray test walks the same broad phase; walking it changes nothing.
  const_cast<btBroadphaseInterface*>(world.getBroadphase())->rayTest(from, to, walk);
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
