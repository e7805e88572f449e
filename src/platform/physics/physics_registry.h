#pragma once
// The colliders and bodies of one world, how Bullet's objects lead back to them, and which
// pairs may collide (internal to the physics module).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider_def.h"
#include "platform/physics/collision_layers.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_handles.h"
#include "platform/physics/pose.h"
#include "platform/physics/slot_pool.h"

namespace sk::physics_detail {

struct ColliderRecord {
  ColliderShape shape;
  glm::vec3 centre{0.0f};
  bool is_trigger = false;
  int layer = 0;
  std::uint64_t user = 0;
  bool enabled = true;
  /// The collider's frame: in the world when static, relative to the body when attached.
  Pose pose;
  BodyHandle body;
  /// Present in the Bullet world, as its own object or as a child of its body's compound.
  bool in_world = false;
  /// Slots of the colliders it never collides with.
  std::vector<std::uint32_t> ignored;
  /// Its own object moved since its bounds were last placed in the broad phase.
  bool bounds_stale = false;
  std::unique_ptr<btCollisionShape> bt_shape;
  /// Its own Bullet object, used unless it is a solid part of a body's compound. A trigger on a
  /// body keeps its own object too, moved along with the body: Bullet takes contact response
  /// per object, so a trigger cannot share the body's.
  std::unique_ptr<btCollisionObject> bt_object;

  /// Solid and on a body: lives as a child of the body's compound shape.
  bool is_compound_child() const { return !body.is_null() && !is_trigger; }
};

struct BodyRecord {
  float mass = 1.0f;
  bool kinematic = false;
  bool use_gravity = true;
  bool enabled = true;
  std::uint64_t user = 0;
  /// Attached colliders, solid and trigger.
  std::vector<std::uint32_t> colliders;
  /// The present solid colliders; null while there are none.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  bool in_world = false;
  /// Layers of the present solid colliders.
  LayerMask layer_bits = 0;
  /// Kinematic: moved by the game since the last step. One that was not rests after the step.
  bool moved_since_step = false;
  /// Its triggers are at rest with it.
  bool triggers_resting = false;
  /// Listed among the bodies the last step() call moved.
  bool listed_moved = false;
  /// Moved since its bounds were last placed in the broad phase.
  bool bounds_stale = false;
};

class PhysicsRegistry {
 public:
  SlotPool<ColliderRecord, ColliderHandle> colliders;
  SlotPool<BodyRecord, BodyHandle> bodies;
  LayerMatrix layers;

  /// Marks a collider's shape as ours, so compound children and query hits lead back to it.
  void tag_shape(btCollisionShape& shape, std::uint32_t collider_slot) const;
  /// Marks a Bullet object: its body (if any) and, for an object of one collider, that collider.
  void tag_object(btCollisionObject& object, std::optional<std::uint32_t> body_slot,
                  std::optional<std::uint32_t> collider_slot) const;

  /// The collider a shape of ours stands for.
  std::optional<std::uint32_t> collider_of_shape(const btCollisionShape* shape) const;
  /// The collider of `object` that was hit; `child` is the compound child index for a body.
  std::optional<std::uint32_t> collider_at(const btCollisionObject& object, int child) const;
  /// Body slot of a Bullet object, if it belongs to a body.
  static std::optional<std::uint32_t> body_of_object(const btCollisionObject& object);

  bool colliders_may_collide(std::uint32_t a, std::uint32_t b) const;
  /// Broad rule for two Bullet objects: not both static, not parts of one body, a trigger or
  /// a dynamic body among them, and some pair of their colliders may collide.
  bool objects_may_collide(const btCollisionObject& a, const btCollisionObject& b) const;

  /// The collider's side of a contact, as it is now.
  ContactSide side_of(std::uint32_t collider_slot) const;
  std::uint64_t owner_user(const ColliderRecord& collider) const;
};

}  // namespace sk::physics_detail
