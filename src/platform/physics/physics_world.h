#pragma once
// The physics world: colliders, rigid bodies, ray casts, overlap tests and trigger contacts on
// a fixed step. Knows nothing of game objects: everything carries an opaque user value.
//
// Rules that hold for every call:
// - Handles of destroyed things are rejected: setters return false, getters return nothing,
//   queries never return them. Nothing crashes on a stale handle.
// - Bad outside input (a negative radius, a layer of 40, a NaN pose) is logged with what is
//   wrong and refused; the world is left as it was.
// - Contacts between colliders need at least one side on a body (dynamic or kinematic). Static
//   colliders never meet each other, even when moved with `set_collider_pose`: to make a moving
//   thing meet trigger zones, give it a kinematic body and move the body.
// - Within a body of several colliders, the layer matrix and ignored pairs apply to each
//   collider on its own.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/body_def.h"
#include "platform/physics/collider_def.h"
#include "platform/physics/collision_layers.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_handles.h"
#include "platform/physics/pose.h"
#include "platform/physics/query_types.h"

class btCollisionWorld;

namespace sk {

namespace physics_detail {
class BulletScene;
}

struct PhysicsWorldDef {
  /// Seconds of one physics step.
  float fixed_step = 1.0f / 50.0f;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Most steps one `step()` call runs; time beyond them is dropped, so a long stall does
  /// not make the next frames slower still.
  int max_steps_per_call = 10;
  /// Whether queries hit triggers when they say `TriggerQuery::use_global`.
  bool queries_hit_triggers = true;
};

/// A fixed step of 1/50 s, gravity (0, -9.81, 0), at most 10 steps per call, triggers hit.
PhysicsWorldDef default_physics_world_def();

/// A body a step moved, with its user value.
struct MovedBody {
  BodyHandle body;
  std::uint64_t user = 0;
};

class PhysicsWorld {
 public:
  /// A bad definition is logged and its default values are used instead.
  explicit PhysicsWorld(const PhysicsWorldDef& def = default_physics_world_def());
  ~PhysicsWorld();
  /// A moved-from world may only be destroyed or assigned to.
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Time -----------------------------------------------------------------------------

  /// Adds `dt` seconds and runs every whole fixed step now due (at most
  /// `max_steps_per_call`); the rest waits for the next call. Returns the steps run. A
  /// negative or non-finite `dt` is logged and runs nothing.
  int step(float dt);
  float fixed_step() const;

  // --- Layers and settings --------------------------------------------------------------

  /// Whether colliders on layers `a` and `b` collide and meet as trigger contacts (ray and
  /// overlap masks are separate). Invalid layers are logged and ignored.
  void set_layers_collide(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;
  void set_queries_hit_triggers(bool hit);
  bool queries_hit_triggers() const;

  // --- Colliders ------------------------------------------------------------------------

  /// A null handle when `def` is bad or its body is stale (logged).
  ColliderHandle create_collider(const ColliderDef& def);
  /// A collider inside a trigger, or a trigger with colliders inside, reports leave contacts
  /// for them first.
  bool destroy_collider(ColliderHandle collider);
  bool is_valid(ColliderHandle collider) const;

  /// A disabled collider leaves the world: it reports leave contacts for every trigger it is
  /// in (a trigger: for everything in it) and is hit by nothing until enabled again.
  bool set_collider_enabled(ColliderHandle collider, bool enabled);
  bool is_collider_enabled(ColliderHandle collider) const;

  /// Places the collider's frame in the world. A static collider is teleported. A collider on
  /// a body keeps the new place relative to its body from now on.
  bool set_collider_pose(ColliderHandle collider, const Pose& pose);
  std::optional<Pose> collider_pose(ColliderHandle collider) const;

  bool set_collider_layer(ColliderHandle collider, int layer);

  /// Attaches the collider to `body` where it stands, or with a null body detaches it, leaving
  /// it static where it stands.
  bool set_collider_body(ColliderHandle collider, BodyHandle body);
  /// Null for a static collider or a stale handle.
  BodyHandle collider_body(ColliderHandle collider) const;

  /// While ignored, the two colliders neither collide nor meet as trigger contacts; ray casts
  /// are unaffected. Destroying either ends it.
  bool ignore_collision(ColliderHandle a, ColliderHandle b, bool ignore = true);

  // --- Rigid bodies ---------------------------------------------------------------------

  /// A null handle when `def` is bad (logged).
  BodyHandle create_body(const BodyDef& def);
  /// Its colliders stay, as static colliders where they stand.
  bool destroy_body(BodyHandle body);
  bool is_valid(BodyHandle body) const;

  /// A disabled body and all its colliders leave the world (with leave contacts); it does not
  /// fall meanwhile.
  bool set_body_enabled(BodyHandle body, bool enabled);

  /// A kinematic body is moved there, pushing dynamic bodies in its way; a dynamic body is
  /// teleported and keeps its velocity.
  bool set_body_pose(BodyHandle body, const Pose& pose);
  /// Where the body is now (after the last step, or the last `set_body_pose`).
  std::optional<Pose> body_pose(BodyHandle body) const;

  /// Switches between kinematic and dynamic at any time. A body that turns dynamic starts
  /// at rest; one that turns kinematic stays where it is.
  bool set_kinematic(BodyHandle body, bool kinematic);
  bool is_kinematic(BodyHandle body) const;

  std::optional<glm::vec3> linear_velocity(BodyHandle body) const;
  /// No effect on a kinematic body (its velocity follows its moves).
  bool set_linear_velocity(BodyHandle body, glm::vec3 velocity);
  /// A force in newtons applied over exactly the next fixed step (its velocity changes by
  /// force / mass * fixed_step), then cleared. Forces added before the same step add up. No
  /// effect on a kinematic body.
  bool add_force(BodyHandle body, glm::vec3 force);
  /// Changes the velocity at once by `delta`, whatever the mass. No effect on a kinematic body.
  bool add_velocity_change(BodyHandle body, glm::vec3 delta);
  /// True once a dynamic body has been at rest long enough to stop being simulated; anything
  /// that touches or moves it wakes it.
  bool is_sleeping(BodyHandle body) const;

  /// The dynamic bodies the steps of the last `step()` call moved (the awake ones), each once
  /// with its user value; valid until the next call. What slept throughout is not listed.
  std::span<const MovedBody> bodies_moved_by_last_step() const;

  // --- Queries --------------------------------------------------------------------------

  /// The nearest collider along the ray within `max_distance` whose layer is in `mask`, or
  /// nothing. `direction` need not be unit length. A collider that contains the origin is not
  /// hit. A zero or non-finite ray is logged and hits nothing.
  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                    float max_distance = kInfiniteDistance,
                                    LayerMask mask = kDefaultRaycastMask,
                                    TriggerQuery triggers = TriggerQuery::use_global) const;
  /// Every collider the ray hits, one hit each, in no particular order (sort by `distance`
  /// when order matters).
  std::vector<RaycastHit> raycast_all(glm::vec3 origin, glm::vec3 direction,
                                      float max_distance = kInfiniteDistance,
                                      LayerMask mask = kDefaultRaycastMask,
                                      TriggerQuery triggers = TriggerQuery::use_global) const;
  /// Every collider a sphere of `radius` meets moving from `origin` along `direction` for
  /// `max_distance`, one hit each, in no particular order: `distance` is how far the centre
  /// moved to the first contact, `normal` the surface's there, facing the sphere. A collider
  /// the sphere already touches at the start may be reported at distance 0. A bad sweep is
  /// logged and hits nothing.
  std::vector<RaycastHit> sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float max_distance, LayerMask mask = kDefaultRaycastMask,
                                          TriggerQuery triggers = TriggerQuery::use_global) const;
  /// The same into `hits` (cleared first), keeping its capacity: a query made every frame
  /// allocates nothing once the buffer has grown.
  void raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                   TriggerQuery triggers, std::vector<RaycastHit>& hits) const;
  /// The same into `hits` (cleared first), keeping its capacity.
  void sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                       LayerMask mask, TriggerQuery triggers, std::vector<RaycastHit>& hits) const;
  /// Colliders whose shape overlaps the sphere (an exact test, touching counts), with their
  /// layer in `mask`, sorted by handle index.
  std::vector<ColliderHandle> overlap_sphere(
      glm::vec3 centre, float radius, LayerMask mask = kAllLayers,
      TriggerQuery triggers = TriggerQuery::use_global) const;
  /// The same into `found` (cleared first), keeping its capacity.
  void overlap_sphere(glm::vec3 centre, float radius, LayerMask mask, TriggerQuery triggers,
                      std::vector<ColliderHandle>& found) const;

  /// Bullet's own world behind this one, read only: for measuring against Bullet's own
  /// queries on the very same objects.
  const btCollisionWorld& bullet_world() const;

  // --- Trigger contacts -----------------------------------------------------------------

  /// Contacts since the last drain, oldest first; within one step, leaves come before enters.
  /// Every enter is followed, sooner or later, by its leave: when moving apart, when either
  /// side is disabled or destroyed (then its handle is stale by the time it is read, and the
  /// user values tell who it was), or when their layers stop colliding. An enter whose side
  /// left the world before the drain is withdrawn together with its leave.
  std::vector<Contact> drain_contacts();
  /// The same into `out` (cleared first), keeping its capacity: nothing is allocated once
  /// the buffers have grown.
  void drain_contacts(std::vector<Contact>& out);

 private:
  std::unique_ptr<physics_detail::BulletScene> scene_;
};

}  // namespace sk
