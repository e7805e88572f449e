#pragma once
// The Bullet world behind a PhysicsWorld, and keeping each collider's and body's presence in
// it in line with their records (internal to the physics module).
#include <cstdint>
#include <string_view>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/collision_filter.h"
#include "platform/physics/physics_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_query.h"
#include "platform/physics/trigger_tracker.h"

namespace sk::physics_detail {

inline std::uint32_t slot_of(ColliderHandle handle) {
  return handle.index - 1;
}
inline std::uint32_t slot_of(BodyHandle handle) {
  return handle.index - 1;
}
bool is_finite(glm::vec3 v);
/// Logs why a call or a value was refused.
void refuse(std::string_view what, std::string_view why);

class BulletScene final : public ContactSides {
 public:
  /// A bad definition is logged and its default values are used instead.
  explicit BulletScene(const PhysicsWorldDef& def);

  ContactSide side_of(std::uint32_t slot) const override { return registry.side_of(slot); }
  bool is_present(ColliderHandle handle) const override;

  ColliderRecord& collider_at(std::uint32_t slot) { return *registry.colliders.at_slot(slot); }
  BodyRecord& body_at(std::uint32_t slot) { return *registry.bodies.at_slot(slot); }
  /// Where a collider's frame is in the world now.
  btTransform frame_of(const ColliderRecord& collider) const;
  /// Enabled, and on no body or an enabled one.
  bool wants_world(const ColliderRecord& collider) const;

  /// Spare nodes for the broad phase's trees, for the frames in which things only start and
  /// stop moving (each moves a node from one tree to the other). Topped up when a collider or
  /// body is made, in a frame that makes things and allocates anyway.
  static constexpr std::size_t kSpareTreeNodes = 64;
  void keep_spare_tree_nodes();

  /// Wakes the bodies whose bounds meet the object's, as when what they rest on goes.
  void wake_bodies_around(const btCollisionObject& object);

  // Colliders with an object of their own: static ones and triggers on bodies.
  void insert_single(std::uint32_t slot);
  /// `leaving`: it is not coming back within this call, so its trigger pairs end now.
  void remove_single(std::uint32_t slot, bool leaving);
  void reinsert_single(std::uint32_t slot);
  /// Moves its object to where its frame is now.
  void place_single(std::uint32_t slot);

  // Bodies.
  void remove_rigid(BodyRecord& body);
  /// Moves the body's triggers along with it, awake.
  void follow_body(BodyRecord& body);
  /// The body's triggers rest with it.
  void rest_triggers(BodyRecord& body);
  /// Brings the body and its colliders in line with their flags: the compound is rebuilt from
  /// the solid colliders that should be present, the triggers follow, and the body goes back
  /// into the world when enabled. Trigger pairs end only for colliders that leave.
  void rebuild_body(std::uint32_t body_slot);

  /// After an ignore or a layer change: Bullet forgets the collider's pairs and finds them
  /// again under the new rules.
  void refresh_pairs_of(std::uint32_t slot);
  void refresh_all_pairs();

  /// One fixed step, then the bodies' bounds and triggers follow and contacts are found.
  void run_fixed_step();

  // Bounds in the broad phase of objects moved since they were placed: a move only marks them,
  // and they are placed before anything reads them. A step places the awake ones itself, so a
  // body moved every frame has its bounds placed once a step, not once a move too.
  void mark_bounds_stale(BodyRecord& body, std::uint32_t slot);
  void mark_bounds_stale(ColliderRecord& collider, std::uint32_t slot);
  /// Places every marked object; before a query or a test of the broad phase.
  void refresh_bounds();

  /// A checked ray, or false (logged when the ray is bad, silent for a zero distance).
  bool make_ray(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                TriggerQuery triggers, RayRequest& ray) const;
  bool hits_triggers(TriggerQuery triggers) const;

  // Declared in destruction order: the Bullet world goes first, while the objects it still
  // lists (owned by the registry) and its helpers are alive.
  PhysicsRegistry registry;
  PairFilter filter{registry};
  /// The shape of a body with no solid collider: it has no layers, so it meets nothing.
  btSphereShape placeholder_shape{0.05f};
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  TriggerTracker tracker;
  std::vector<std::uint32_t> overlap_slots;
  /// Dynamic bodies the steps of the last step() call moved.
  std::vector<MovedBody> moved_bodies;
  struct StaleBounds {
    std::uint32_t slot;
    bool body;
  };
  std::vector<StaleBounds> stale_bounds;
  float fixed_step = 1.0f / 50.0f;
  int max_steps_per_call = 10;
  bool queries_hit_triggers = true;
  double pending_time = 0.0;

 private:
  /// The object of a marked entry that still needs placing (its mark cleared), or null.
  btCollisionObject* take_stale(const StaleBounds& entry);
  /// Before a step: places the marked objects the step leaves alone, the resting ones.
  void refresh_resting_bounds();
  void apply_mass(BodyRecord& body);
  void add_rigid(BodyRecord& body);
  void follow_moved_bodies();
  void scan_triggers();
};

}  // namespace sk::physics_detail
