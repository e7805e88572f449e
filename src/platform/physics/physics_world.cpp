/*
 * Turns calls made with handles and poses into changes to one BulletScene, which holds the
 * registry of records, the Bullet world and the trigger tracker. A typical setter looks up the
 * record, gives false for a dead handle, refuses bad numbers, returns early if nothing changes,
 * and stores the value before asking the scene to rebuild, place or refresh what depends on it.
 * Attached colliders keep their pose relative to the body, so calls convert between that and world
 * space. Time passes only in step, which spends it in fixed steps.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/sphere_overlap.h"
#include "platform/physics/sphere_sweep.h"

namespace sk {

using physics_detail::BodyRecord;
using physics_detail::BulletScene;
using physics_detail::ColliderRecord;
using physics_detail::is_finite;
using physics_detail::RayRequest;
using physics_detail::refuse;
using physics_detail::slot_of;
using physics_detail::to_bt;
using physics_detail::to_glm;
using physics_detail::to_pose;

namespace {

// Frame times that add up to a whole step within this many seconds count as that step.
constexpr double kStepTolerance = 1e-6;

}  // namespace

PhysicsWorldDef default_physics_world_def() {
  return PhysicsWorldDef{};
}

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : scene_(std::make_unique<BulletScene>(def)) {}
// Defaulted here, where BulletScene is a complete type, because the unique_ptr needs the full type
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;
// A move hands over the scene's pointer and leaves the scene at its address. The world moved from
// has a null scene, so it may only be destroyed or assigned to afterwards.
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

// --- Time -------------------------------------------------------------------------------

int PhysicsWorld::step(float dt) {
  // NaN, infinite or negative time is refused before any state changes, so the moved list and the
  // pending time stay as the earlier call left them. Zero is accepted and still empties the moved
  // list.
  if (!std::isfinite(dt) || dt < 0.0f) {
    refuse("step", fmt::format("time must be a finite, non-negative number (got {})", dt));
    return 0;
  }
  BulletScene& w = *scene_;
  // The flags are reset through the old list, so this must come before the clear. Bodies destroyed
  // since then no longer resolve from their handle and are skipped.
  for (const MovedBody& moved : w.moved_bodies)
    if (BodyRecord* body = w.registry.bodies.get(moved.body)) body->listed_moved = false;
  w.moved_bodies.clear();
  w.pending_time += dt;
  int ran = 0;
  // The tolerance absorbs rounding in summed frame times: with a step of 0.02, a pending 0.0199995
  // already runs one. What is left over, less than a step, waits for the next call.
  while (w.pending_time + kStepTolerance >= w.fixed_step) {
    // Reached only when one more step is due than the cap allows. The whole backlog is then
    // dropped, so a long stall slows the simulation instead of making later calls catch up. With a
    // cap of 5 and a step of 0.02, one second runs 0.1 s and discards 0.9 s.
    if (ran == w.max_steps_per_call) {
      w.pending_time = 0.0;
      break;
    }
    w.run_fixed_step();
    w.pending_time -= w.fixed_step;
    ++ran;
  }
  // A step run early through the tolerance leaves a tiny negative rest, such as -0.0000005, which
  // is raised to zero here.
  w.pending_time = std::max(w.pending_time, 0.0);
  return ran;
}

float PhysicsWorld::fixed_step() const {
  return scene_->fixed_step;
}

// --- Layers and settings ----------------------------------------------------------------

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
  if (!is_valid_layer(a) || !is_valid_layer(b)) {
    refuse("layer pair", fmt::format("layers must be 0 to 31 (got {} and {})", a, b));
    return;
  }
  // Refreshing all pairs touches the whole world, so setting a value the matrix already holds
  // stops here. Otherwise the matrix must change before the refresh, since pairs are filtered by
  // its rules.
  if (scene_->registry.layers.collides(a, b) == collide) return;
  scene_->registry.layers.set(a, b, collide);
  scene_->refresh_all_pairs();
}

bool PhysicsWorld::layers_collide(int a, int b) const {
  // The matrix only asserts its range, so bad layers are answered here as not colliding and never
  // reach its array.
  if (!is_valid_layer(a) || !is_valid_layer(b)) return false;
  return scene_->registry.layers.collides(a, b);
}

void PhysicsWorld::set_queries_hit_triggers(bool hit) {
  scene_->queries_hit_triggers = hit;
}
bool PhysicsWorld::queries_hit_triggers() const {
  return scene_->queries_hit_triggers;
}

// --- Colliders --------------------------------------------------------------------------

ColliderHandle PhysicsWorld::create_collider(const ColliderDef& def) {
  BulletScene& w = *scene_;
  if (std::optional<std::string> problem = check_collider_def(def)) {
    refuse("collider", *problem);
    return {};
  }
  // A null body means a static collider and passes. A handle that is set but no longer resolves is
  // refused, so a collider meant for a destroyed body does not quietly become static.
  if (!def.body.is_null() && w.registry.bodies.get(def.body) == nullptr) {
    refuse("collider", "its body does not exist");
    return {};
  }
  ColliderRecord record;
  record.shape = def.shape;
  record.centre = def.centre;
  record.is_trigger = def.is_trigger;
  record.layer = def.layer;
  record.user = def.user;
  record.enabled = def.enabled;
  record.pose = def.pose;
  record.bt_shape = physics_detail::make_bullet_shape(def.shape);
  record.bt_object = std::make_unique<btCollisionObject>();
  // Bullet keeps a plain pointer to the shape. The record owns both objects through unique_ptrs,
  // so moving the record into the pool leaves that pointer good.
  record.bt_object->setCollisionShape(record.bt_shape.get());
  w.keep_spare_tree_nodes();
  const ColliderHandle handle = w.registry.colliders.insert(std::move(record));
  const std::uint32_t slot = slot_of(handle);
  // The local record has been moved from, so the stored one is fetched by its slot. The shape can
  // be tagged only now, because the tag needs the slot that insert gave out.
  ColliderRecord& collider = w.collider_at(slot);
  w.registry.tag_shape(*collider.bt_shape, slot);
  if (BodyRecord* body = w.registry.bodies.get(def.body)) {
    collider.body = def.body;
    // The given pose is in the world, while an attached collider stores it relative to its body:
    // inverse(body) * world. With no rotation, a body at x = 10 and a collider placed at x = 12
    // store x = 2.
    collider.pose = to_pose(body->rigid->getWorldTransform().inverse() * to_bt(def.pose));
    body->colliders.push_back(slot);
    w.rebuild_body(slot_of(def.body));
  } else if (collider.enabled) {
    w.insert_single(slot);
  }
  return handle;
}

bool PhysicsWorld::destroy_collider(ColliderHandle handle) {
  BulletScene& w = *scene_;
  ColliderRecord* collider = w.registry.colliders.get(handle);
  if (collider == nullptr) return false;
  const std::uint32_t slot = slot_of(handle);
  // The tracker is told first, while the record, its body link and its Bullet object are still
  // whole.
  if (collider->in_world) w.tracker.forget(slot, w);
  if (BodyRecord* body = w.registry.bodies.get(collider->body)) {
    std::erase(body->colliders, slot);
    if (collider->in_world && collider->is_trigger) w.remove_single(slot, false);
    collider->in_world = false;
    // Rebuilt before the collider's shape goes, since the compound still points at it.
    if (!collider->is_trigger) w.rebuild_body(slot_of(collider->body));
  } else if (collider->in_world) {
    w.remove_single(slot, false);
  }
  // Ignored pairs are listed on both sides, so this collider's own list names every partner to
  // clean up. A slot number left behind there would make the partner ignore whichever collider was
  // given that slot next.
  for (std::uint32_t partner : collider->ignored) {
    std::erase(w.collider_at(partner).ignored, slot);
  }
  w.registry.colliders.erase(handle);
  return true;
}

bool PhysicsWorld::is_valid(ColliderHandle collider) const {
  return scene_->registry.colliders.get(collider) != nullptr;
}

bool PhysicsWorld::set_collider_enabled(ColliderHandle handle, bool enabled) {
  BulletScene& w = *scene_;
  ColliderRecord* collider = w.registry.colliders.get(handle);
  if (collider == nullptr) return false;
  if (collider->enabled == enabled) return true;
  collider->enabled = enabled;
  // An attached collider's presence also depends on its body, so the body is rebuilt. A static one
  // has only its own object to insert or remove.
  if (!collider->body.is_null()) {
    w.rebuild_body(slot_of(collider->body));
  } else if (enabled) {
    w.insert_single(slot_of(handle));
  } else if (collider->in_world) {
    w.remove_single(slot_of(handle), true);
  }
  return true;
}

// Reports the collider's own flag and not whether it is in the Bullet world: it can be true while
// in_world is false. A dead handle gives false.
bool PhysicsWorld::is_collider_enabled(ColliderHandle handle) const {
  const ColliderRecord* collider = scene_->registry.colliders.get(handle);
  return collider != nullptr && collider->enabled;
}

// Takes a world pose for attached colliders too and converts it with the body's current placement,
// so the collider then moves with the body from its new offset.
bool PhysicsWorld::set_collider_pose(ColliderHandle handle, const Pose& pose) {
  BulletScene& w = *scene_;
  ColliderRecord* collider = w.registry.colliders.get(handle);
  if (collider == nullptr) return false;
  if (std::optional<std::string> problem = check_pose(pose)) {
    refuse("collider pose", *problem);
    return false;
  }
  if (BodyRecord* body = w.registry.bodies.get(collider->body)) {
    collider->pose = to_pose(body->rigid->getWorldTransform().inverse() * to_bt(pose));
    if (!collider->in_world) return true;
    // A trigger has its own object, which can simply be moved. A solid collider is a child of the
    // body's compound, so the body has to be rebuilt around the new offset.
    if (collider->is_trigger) {
      w.place_single(slot_of(handle));
    } else {
      w.rebuild_body(slot_of(collider->body));
    }
    return true;
  }
  // Setting a static collider to the pose it already has must stop here, or it would wake the
  // bodies around it each time.
  if (collider->pose == pose) return true;
  collider->pose = pose;
  if (!collider->in_world) return true;
  // What rested on it at the old place, and what it lands on at the new one, wake up.
  w.wake_bodies_around(*collider->bt_object);
  w.place_single(slot_of(handle));
  w.wake_bodies_around(*collider->bt_object);
  return true;
}

// Gives the world pose for attached colliders as well, although their record holds it relative to
// the body.
std::optional<Pose> PhysicsWorld::collider_pose(ColliderHandle handle) const {
  const ColliderRecord* collider = scene_->registry.colliders.get(handle);
  if (collider == nullptr) return std::nullopt;
  return to_pose(scene_->frame_of(*collider));
}

bool PhysicsWorld::set_collider_layer(ColliderHandle handle, int layer) {
  BulletScene& w = *scene_;
  ColliderRecord* collider = w.registry.colliders.get(handle);
  if (collider == nullptr) return false;
  if (!is_valid_layer(layer)) {
    refuse("collider layer", fmt::format("layers are 0 to 31 (got {})", layer));
    return false;
  }
  if (collider->layer == layer) return true;
  collider->layer = layer;
  // Pairs that Bullet already keeps were chosen under the old layer, so they have to be looked for
  // again.
  w.refresh_pairs_of(slot_of(handle));
  return true;
}

// Moves a collider to another body, or makes it static when the body handle is null, without
// changing its place in the world. A dead body handle gives false before anything is touched.
bool PhysicsWorld::set_collider_body(ColliderHandle handle, BodyHandle body_handle) {
  BulletScene& w = *scene_;
  ColliderRecord* collider = w.registry.colliders.get(handle);
  if (collider == nullptr) return false;
  if (!body_handle.is_null() && w.registry.bodies.get(body_handle) == nullptr) return false;
  if (collider->body == body_handle) return true;
  const std::uint32_t slot = slot_of(handle);
  const bool was_present = collider->in_world;
  // Taken before the link to the old body is cut, since the stored pose means something else
  // afterwards. A collider at offset 2 on a body at x = 10 stands at x = 12; on a new body at x =
  // 5 it must store 7.
  const btTransform frame = w.frame_of(*collider);
  if (BodyRecord* old_body = w.registry.bodies.get(collider->body)) {
    std::erase(old_body->colliders, slot);
    if (collider->in_world && collider->is_trigger) w.remove_single(slot, false);
    collider->in_world = false;
    // The handle is copied because the link is cleared before the rebuild, which still needs the
    // old body's slot.
    const BodyHandle old_handle = collider->body;
    collider->body = {};
    w.rebuild_body(slot_of(old_handle));
  } else if (collider->in_world) {
    w.remove_single(slot, false);
  }
  // The world pose is what a static collider keeps; joining a new body replaces it with the
  // relative one below.
  collider->pose = to_pose(frame);
  if (BodyRecord* new_body = w.registry.bodies.get(body_handle)) {
    collider->body = body_handle;
    collider->pose = to_pose(new_body->rigid->getWorldTransform().inverse() * frame);
    new_body->colliders.push_back(slot);
    w.rebuild_body(slot_of(body_handle));
  } else if (w.wants_world(*collider)) {
    w.insert_single(slot);
  }
  // Contacts are forgotten only if the collider was in the world and did not come back, for
  // example because it joined a disabled body.
  if (was_present && !collider->in_world) w.tracker.forget(slot, w);
  return true;
}

// Null stands for a static collider and for a dead handle alike; is_valid tells them apart.
BodyHandle PhysicsWorld::collider_body(ColliderHandle handle) const {
  const ColliderRecord* collider = scene_->registry.colliders.get(handle);
  return collider != nullptr ? collider->body : BodyHandle{};
}

bool PhysicsWorld::ignore_collision(ColliderHandle a, ColliderHandle b, bool ignore) {
  BulletScene& w = *scene_;
  ColliderRecord* first = w.registry.colliders.get(a);
  ColliderRecord* second = w.registry.colliders.get(b);
  if (first == nullptr || second == nullptr) return false;
  if (a == b) return true;
  const std::uint32_t slot_a = slot_of(a);
  const std::uint32_t slot_b = slot_of(b);
  // Both lists are always changed together, so looking in one of them is enough.
  const bool ignored =
      std::find(first->ignored.begin(), first->ignored.end(), slot_b) != first->ignored.end();
  if (ignored == ignore) return true;
  if (ignore) {
    first->ignored.push_back(slot_b);
    second->ignored.push_back(slot_a);
  } else {
    std::erase(first->ignored, slot_b);
    std::erase(second->ignored, slot_a);
  }
  // Refreshing one side is enough: its pairs, the one with the other side included, are
  // dropped and found again.
  w.refresh_pairs_of(slot_a);
  return true;
}

// --- Rigid bodies -----------------------------------------------------------------------

BodyHandle PhysicsWorld::create_body(const BodyDef& def) {
  BulletScene& w = *scene_;
  if (std::optional<std::string> problem = check_body_def(def)) {
    refuse("body", *problem);
    return {};
  }
  BodyRecord record;
  record.mass = def.mass;
  record.kinematic = def.is_kinematic;
  record.use_gravity = def.use_gravity;
  record.enabled = def.enabled;
  record.user = def.user;
  // There is no motion state, so Bullet takes the start pose from the construction info and the
  // rigid body's own transform is the one to read. The shared placeholder shape stands in because
  // no collider can be attached yet.
  btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, &w.placeholder_shape);
  info.m_startWorldTransform = to_bt(def.pose);
  info.m_linearDamping = def.linear_damping;
  info.m_angularDamping = def.angular_damping;
  record.rigid = std::make_unique<btRigidBody>(info);
  if (!def.is_kinematic) record.rigid->setLinearVelocity(to_bt(def.linear_velocity));
  w.keep_spare_tree_nodes();
  const BodyHandle handle = w.registry.bodies.insert(std::move(record));
  const std::uint32_t slot = slot_of(handle);
  // Tagged with the body alone: the object may stand for several colliders, and a hit finds the
  // right one through its compound child index.
  w.registry.tag_object(*w.body_at(slot).rigid, slot, std::nullopt);
  w.rebuild_body(slot);
  return handle;
}

// The attached colliders outlive the body: they become static where they stand, and those that
// belong in the world are inserted there on their own.
bool PhysicsWorld::destroy_body(BodyHandle handle) {
  BulletScene& w = *scene_;
  BodyRecord* body = w.registry.bodies.get(handle);
  if (body == nullptr) return false;
  // The list is moved out and the placement copied before the loop detaches the colliders, and the
  // record is erased last, when nothing refers to it any more.
  const std::vector<std::uint32_t> colliders = std::move(body->colliders);
  body->colliders.clear();
  const btTransform placement = body->rigid->getWorldTransform();
  if (body->in_world) w.remove_rigid(*body);
  for (std::uint32_t slot : colliders) {
    ColliderRecord& collider = w.collider_at(slot);
    const bool was_present = collider.in_world;
    if (collider.in_world && collider.is_trigger) w.remove_single(slot, false);
    collider.in_world = false;
    collider.body = {};
    // Turns the relative pose back into a world one: offset 2 on a body at x = 10 becomes x = 12.
    // The body link is cleared first so that wants_world judges a static collider.
    collider.pose = to_pose(placement * to_bt(collider.pose));
    if (w.wants_world(collider)) w.insert_single(slot);
    if (was_present && !collider.in_world) w.tracker.forget(slot, w);
  }
  w.registry.bodies.erase(handle);
  return true;
}

bool PhysicsWorld::is_valid(BodyHandle body) const {
  return scene_->registry.bodies.get(body) != nullptr;
}

bool PhysicsWorld::set_body_enabled(BodyHandle handle, bool enabled) {
  BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return false;
  if (body->enabled == enabled) return true;
  body->enabled = enabled;
  scene_->rebuild_body(slot_of(handle));
  return true;
}

// Teleports the body and leaves its velocity alone, so a moving dynamic body carries on from the
// new place. While the body is out of the world, the pose is stored but no bounds or triggers are
// updated.
bool PhysicsWorld::set_body_pose(BodyHandle handle, const Pose& pose) {
  BulletScene& w = *scene_;
  BodyRecord* body = w.registry.bodies.get(handle);
  if (body == nullptr) return false;
  if (std::optional<std::string> problem = check_pose(pose)) {
    refuse("body pose", *problem);
    return false;
  }
  btRigidBody& rigid = *body->rigid;
  const btTransform placement = to_bt(pose);
  rigid.setWorldTransform(placement);
  // A kinematic body keeps where it was stepped from, so Bullet sees the move as motion.
  if (!body->kinematic) rigid.setInterpolationWorldTransform(placement);
  body->moved_since_step = true;
  // A kinematic body of triggers only meets nothing itself: its triggers carry the move.
  const bool meets_nothing = body->kinematic && body->compound == nullptr;
  // The true forces activation, without which Bullet ignores the call for kinematic bodies.
  if (!meets_nothing) rigid.activate(true);
  if (body->in_world) {
    if (!meets_nothing) w.mark_bounds_stale(*body, slot_of(handle));
    w.follow_body(*body);
  }
  return true;
}

std::optional<Pose> PhysicsWorld::body_pose(BodyHandle handle) const {
  const BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return std::nullopt;
  return to_pose(body->rigid->getWorldTransform());
}

bool PhysicsWorld::set_kinematic(BodyHandle handle, bool kinematic) {
  BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return false;
  if (body->kinematic == kinematic) return true;
  body->kinematic = kinematic;
  btRigidBody& rigid = *body->rigid;
  // Either way it starts from rest: a kinematic body's velocity came from its moves.
  rigid.setLinearVelocity(btVector3(0, 0, 0));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  // Forces added before the switch would otherwise still act in the next step.
  rigid.clearForces();
  // set_body_pose leaves this transform behind for a kinematic body. Without bringing it level, a
  // move from x = 0 to x = 1 made just before the switch could still be read as motion.
  rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  scene_->rebuild_body(slot_of(handle));
  return true;
}

bool PhysicsWorld::is_kinematic(BodyHandle handle) const {
  const BodyRecord* body = scene_->registry.bodies.get(handle);
  return body != nullptr && body->kinematic;
}

std::optional<glm::vec3> PhysicsWorld::linear_velocity(BodyHandle handle) const {
  const BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return std::nullopt;
  return to_glm(body->rigid->getLinearVelocity());
}

// True means that the body exists and the input was finite, not that anything changed: a kinematic
// body ignores the velocity, since its motion comes from its poses.
bool PhysicsWorld::set_linear_velocity(BodyHandle handle, glm::vec3 velocity) {
  BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return false;
  if (!is_finite(velocity)) {
    refuse("velocity", "must be finite");
    return false;
  }
  if (body->kinematic) return true;
  body->rigid->setLinearVelocity(to_bt(velocity));
  // Bullet does not wake a sleeping body when its velocity is set, so the new value would have no
  // effect until something else woke it.
  body->rigid->activate(true);
  return true;
}

bool PhysicsWorld::add_force(BodyHandle handle, glm::vec3 force) {
  BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return false;
  if (!is_finite(force)) {
    refuse("force", "must be finite");
    return false;
  }
  // Bullet sums forces until the end of its next step and then clears them.
  if (body->kinematic || !body->in_world) return true;
  // Bullet clears forces only for bodies in its world, so a force given to an absent body would
  // pile up and act on its return. Force 10 on mass 2 over a step of 0.02 adds 0.1 to the
  // velocity, before damping.
  body->rigid->applyCentralForce(to_bt(force));
  body->rigid->activate(true);
  return true;
}

bool PhysicsWorld::add_velocity_change(BodyHandle handle, glm::vec3 delta) {
  BodyRecord* body = scene_->registry.bodies.get(handle);
  if (body == nullptr) return false;
  if (!is_finite(delta)) {
    refuse("velocity change", "must be finite");
    return false;
  }
  if (body->kinematic) return true;
  btRigidBody& rigid = *body->rigid;
  // Acts at once and regardless of mass, unlike add_force, and repeated calls add up. It is also
  // kept by a body that is out of the world.
  rigid.setLinearVelocity(rigid.getLinearVelocity() + to_bt(delta));
  rigid.activate(true);
  return true;
}

// The span looks straight into the scene's list, which the next accepted step call clears, so copy
// what must last longer. It is empty after a call whose time was too short to run a step.
std::span<const MovedBody> PhysicsWorld::bodies_moved_by_last_step() const {
  return scene_->moved_bodies;
}

bool PhysicsWorld::is_sleeping(BodyHandle handle) const {
  const BodyRecord* body = scene_->registry.bodies.get(handle);
  return body != nullptr && body->in_world && !body->kinematic &&
         body->rigid->getActivationState() == ISLAND_SLEEPING;
}

const btCollisionWorld& PhysicsWorld::bullet_world() const {
  // Moves made since the last step leave stale bounds in the broad phase, so they are placed
  // before the world is handed out. Later moves are not covered by a reference kept from here; ask
  // again after them.
  scene_->refresh_bounds();
  return scene_->world;
}

// --- Queries ----------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, LayerMask mask,
                                                TriggerQuery triggers) const {
  RayRequest ray;
  if (!scene_->make_ray(origin, direction, max_distance, mask, triggers, ray)) return std::nullopt;
  // Without this the ray would test colliders moved since the last step by their old bounds and
  // could miss them. It comes after the ray is accepted, so a refused one costs nothing.
  scene_->refresh_bounds();
  return physics_detail::cast_nearest(scene_->world, scene_->registry, ray);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                                  float max_distance, LayerMask mask,
                                                  TriggerQuery triggers) const {
  std::vector<RaycastHit> hits;
  raycast_all(origin, direction, max_distance, mask, triggers, hits);
  return hits;
}

std::vector<RaycastHit> PhysicsWorld::sphere_cast_all(glm::vec3 origin, float radius,
                                                      glm::vec3 direction, float max_distance,
                                                      LayerMask mask, TriggerQuery triggers) const {
  std::vector<RaycastHit> hits;
  sphere_cast_all(origin, radius, direction, max_distance, mask, triggers, hits);
  return hits;
}

void PhysicsWorld::sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                   float max_distance, LayerMask mask, TriggerQuery triggers,
                                   std::vector<RaycastHit>& hits) const {
  // Cleared before the checks, so a refused cast leaves no hits from an earlier one. The vector
  // keeps its capacity, which lets a caller reuse it without allocating.
  hits.clear();
  const float length = glm::length(direction);
  if (!is_finite(origin) || !is_finite(direction) || !std::isfinite(radius) || radius <= 0.0f ||
      !std::isfinite(max_distance) || max_distance < 0.0f || length == 0.0f) {
    refuse("sphere cast",
           "origin, direction and distance must be finite, the direction not zero "
           "and the radius above zero");
    return;
  }
  // A zero distance is valid input but finds nothing, even for a sphere that starts inside a
  // collider.
  if (max_distance == 0.0f) return;
  physics_detail::SweepRequest sweep;
  sweep.origin = origin;
  sweep.radius = radius;
  // With a unit direction, the sweep length is a world distance: direction (0, 0, 5) with distance
  // 10 becomes (0, 0, 1) and length 10. Longer distances are cut to kLongestRay.
  sweep.direction = direction / length;
  sweep.length = std::min(max_distance, kLongestRay);
  sweep.mask = mask;
  sweep.hit_triggers = scene_->hits_triggers(triggers);
  physics_detail::sweep_sphere_all(scene_->world, scene_->registry, sweep, hits);
}

void PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                               LayerMask mask, TriggerQuery triggers,
                               std::vector<RaycastHit>& hits) const {
  hits.clear();
  RayRequest ray;
  if (!scene_->make_ray(origin, direction, max_distance, mask, triggers, ray)) return;
  scene_->refresh_bounds();
  physics_detail::cast_all(scene_->world, scene_->registry, ray, hits);
}

std::vector<ColliderHandle> PhysicsWorld::overlap_sphere(glm::vec3 centre, float radius,
                                                         LayerMask mask,
                                                         TriggerQuery triggers) const {
  std::vector<ColliderHandle> found;
  overlap_sphere(centre, radius, mask, triggers, found);
  return found;
}

void PhysicsWorld::overlap_sphere(glm::vec3 centre, float radius, LayerMask mask,
                                  TriggerQuery triggers, std::vector<ColliderHandle>& found) const {
  found.clear();
  // A zero radius is allowed here, unlike in the sphere cast, and asks about a single point.
  if (!is_finite(centre) || !std::isfinite(radius) || radius < 0.0f) {
    refuse("sphere overlap",
           fmt::format("centre must be finite and radius not negative (got radius {})", radius));
    return;
  }
  BulletScene& w = *scene_;
  w.refresh_bounds();
  // The slots go into a buffer owned by the scene to save an allocation. Overlap queries on one
  // world share it even though they are const, so they must not run at the same time.
  physics_detail::overlap_sphere_slots(w.world, w.registry, centre, radius, mask,
                                       w.hits_triggers(triggers), w.overlap_slots);
  for (std::uint32_t slot : w.overlap_slots) found.push_back(w.registry.colliders.handle_of(slot));
}

// --- Trigger contacts -------------------------------------------------------------------

std::vector<Contact> PhysicsWorld::drain_contacts() {
  std::vector<Contact> contacts;
  drain_contacts(contacts);
  return contacts;
}

void PhysicsWorld::drain_contacts(std::vector<Contact>& out) {
  scene_->tracker.drain(out, *scene_);
}

}  // namespace sk
