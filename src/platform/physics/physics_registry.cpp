/*
 * Leads from Bullet's objects and shapes back to record slots, and decides from the records which
 * pairs may meet. Tagging stores a slot and this registry's address in Bullet's user fields, and
 * the lookups read them back. An object of one collider carries that collider's slot itself, while
 * a compound leads to its colliders through its tagged child shapes, so tags must be in place
 * before pairs are tested. The object test settles the cheap cases first, then tries collider
 * pairs against the layers and ignore lists.
 */
#include "platform/physics/physics_registry.h"

#include <algorithm>

namespace sk::physics_detail {
namespace {

// Slots are stored plus one in Bullet's user indices, so zero (and Bullet's default -1) is none.
std::optional<std::uint32_t> from_tag(int tag) {
  if (tag <= 0) return std::nullopt;
  return static_cast<std::uint32_t>(tag - 1);
}
int to_tag(std::uint32_t slot) {
  return static_cast<int>(slot) + 1;
}

// Calls `visit(slot)` for each collider of `object` until it returns true.
template <class Visit>
bool any_collider(const PhysicsRegistry& registry, const btCollisionObject& object, Visit visit) {
  if (std::optional<std::uint32_t> single = from_tag(object.getUserIndex2())) {
    return visit(*single);
  }
  const btCollisionShape* shape = object.getCollisionShape();
  // A body without solid colliders has a plain placeholder shape, so nothing is visited and the
  // answer is false.
  if (shape == nullptr || !shape->isCompound()) return false;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int child = 0; child < compound->getNumChildShapes(); ++child) {
    std::optional<std::uint32_t> slot = registry.collider_of_shape(compound->getChildShape(child));
    if (slot && visit(*slot)) return true;
  }
  return false;
}

}  // namespace

void PhysicsRegistry::tag_shape(btCollisionShape& shape, std::uint32_t collider_slot) const {
  shape.setUserIndex(to_tag(collider_slot));
  // Bullet takes a non-const pointer, hence the cast; the lookups here just compare the address.
  shape.setUserPointer(const_cast<PhysicsRegistry*>(this));
}

void PhysicsRegistry::tag_object(btCollisionObject& object, std::optional<std::uint32_t> body_slot,
                                 std::optional<std::uint32_t> collider_slot) const {
  // An absent slot is written as 0, which also clears an earlier tag; slot 0 itself is stored as
  // 1.
  object.setUserIndex(body_slot ? to_tag(*body_slot) : 0);
  object.setUserIndex2(collider_slot ? to_tag(*collider_slot) : 0);
  object.setUserPointer(const_cast<PhysicsRegistry*>(this));
}

std::optional<std::uint32_t> PhysicsRegistry::collider_of_shape(
    const btCollisionShape* shape) const {
  // The owner is checked before the index is read, since a slot number means something only within
  // its own registry.
  if (shape == nullptr || shape->getUserPointer() != this) return std::nullopt;
  std::optional<std::uint32_t> slot = from_tag(shape->getUserIndex());
  if (!slot || colliders.at_slot(*slot) == nullptr) return std::nullopt;
  return slot;
}

std::optional<std::uint32_t> PhysicsRegistry::collider_at(const btCollisionObject& object,
                                                          int child) const {
  if (object.getUserPointer() != this) return std::nullopt;
  if (std::optional<std::uint32_t> single = from_tag(object.getUserIndex2())) return single;
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape == nullptr || !shape->isCompound()) return std::nullopt;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  // Bullet does not range-check the child index in release builds: with 3 children, both -1 and 3
  // must end here.
  if (child < 0 || child >= compound->getNumChildShapes()) return std::nullopt;
  return collider_of_shape(compound->getChildShape(child));
}

// Makes no owner check, so callers that need one compare the user pointer first, as
// objects_may_collide does.
std::optional<std::uint32_t> PhysicsRegistry::body_of_object(const btCollisionObject& object) {
  return from_tag(object.getUserIndex());
}

bool PhysicsRegistry::colliders_may_collide(std::uint32_t a, std::uint32_t b) const {
  const ColliderRecord* first = colliders.at_slot(a);
  const ColliderRecord* second = colliders.at_slot(b);
  if (first == nullptr || second == nullptr) return false;
  if (!layers.collides(first->layer, second->layer)) return false;
  // Ignored pairs are listed on both sides.
  return std::find(first->ignored.begin(), first->ignored.end(), b) == first->ignored.end();
}

bool PhysicsRegistry::objects_may_collide(const btCollisionObject& a,
                                          const btCollisionObject& b) const {
  if (a.getUserPointer() != this || b.getUserPointer() != this) return false;
  const std::optional<std::uint32_t> body_a = body_of_object(a);
  const std::optional<std::uint32_t> body_b = body_of_object(b);
  // Static colliders never meet each other, and a body's parts never meet each other.
  if (!body_a && !body_b) return false;
  // Two empty slots would also compare equal, but that case has already returned; a static
  // collider against a body differs and goes on.
  if (body_a == body_b) return false;
  // Without a trigger or a dynamic body in it, a pair can neither push nor report anything:
  // a kinematic body brushing past shelves costs no narrow phase.
  const bool reports = (a.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 ||
                       (b.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  // A trigger's own object is flagged static or kinematic too, so without `reports` a trigger
  // would miss static colliders and kinematic bodies.
  if (!reports && a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) return false;
  // One permitted pair admits the two objects as a whole; 2 colliders against 3 take at most 6
  // tests.
  return any_collider(*this, a, [&](std::uint32_t slot_a) {
    return any_collider(
        *this, b, [&](std::uint32_t slot_b) { return colliders_may_collide(slot_a, slot_b); });
  });
}

ContactSide PhysicsRegistry::side_of(std::uint32_t collider_slot) const {
  const ColliderRecord* collider = colliders.at_slot(collider_slot);
  // Once the slot has no record, the side comes back with null handles and zero user values, so it
  // must be taken before the record goes.
  if (collider == nullptr) return {};
  return ContactSide{colliders.handle_of(collider_slot), collider->body, collider->user,
                     owner_user(*collider)};
}

std::uint64_t PhysicsRegistry::owner_user(const ColliderRecord& collider) const {
  const BodyRecord* body = bodies.get(collider.body);
  return body != nullptr ? body->user : collider.user;
}

}  // namespace sk::physics_detail
