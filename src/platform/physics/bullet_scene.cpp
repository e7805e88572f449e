#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/services/log.h"

namespace sk::physics_detail {
namespace {

// Broad-phase masks pass everything: PairFilter decides instead.
constexpr int kAnyGroup = -1;

int group_of(LayerMask layers) {
  return static_cast<int>(layers);
}

bool is_trigger_object(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Wakes every body, and trigger on a body, whose bounds meet the given box.
class BodyWaker final : public btBroadphaseAabbCallback {
 public:
  explicit BodyWaker(PhysicsRegistry& registry) : registry_(registry) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object->isStaticObject()) return true;
    object->activate(true);
    // A woken trigger rests again with its body after the step.
    if (const std::optional<std::uint32_t> body = PhysicsRegistry::body_of_object(*object))
      if (BodyRecord* record = registry_.bodies.at_slot(*body)) record->triggers_resting = false;
    return true;
  }

 private:
  PhysicsRegistry& registry_;
};

// Room for a busy shop's pairs of things whose bounds meet from the start, so its first busy
// moment allocates nothing.
constexpr int kRoomForPairs = 1024;

// Grows the pair cache's tables to `pairs` with pairs of stand-ins, then takes them out again;
// the tables keep their size. Before the game's pair filter is set, which knows only real
// objects.
void grow_pair_cache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
  std::vector<btBroadphaseProxy> stand_ins(static_cast<std::size_t>(pairs) + 1);
  for (std::size_t i = 0; i < stand_ins.size(); ++i) {
    stand_ins[i].m_uniqueId = -1 - static_cast<int>(i);
    stand_ins[i].m_collisionFilterGroup = kAnyGroup;
    stand_ins[i].m_collisionFilterMask = kAnyGroup;
  }
  for (std::size_t i = 1; i < stand_ins.size(); ++i)
    cache.addOverlappingPair(&stand_ins[0], &stand_ins[i]);
  for (std::size_t i = 1; i < stand_ins.size(); ++i)
    cache.removeOverlappingPair(&stand_ins[0], &stand_ins[i], &dispatcher);
}

}  // namespace

bool is_finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void refuse(std::string_view what, std::string_view why) {
  Log::error(fmt::format("physics: {} refused: {}", what, why));
}

BulletScene::BulletScene(const PhysicsWorldDef& def) {
  install_bullet_memory();
  const PhysicsWorldDef defaults = default_physics_world_def();
  fixed_step = def.fixed_step;
  if (!std::isfinite(fixed_step) || fixed_step <= 0.0f) {
    refuse("fixed step",
           fmt::format("must be positive (got {}); using {}", def.fixed_step, defaults.fixed_step));
    fixed_step = defaults.fixed_step;
  }
  max_steps_per_call = def.max_steps_per_call;
  if (max_steps_per_call < 1) {
    refuse("steps per call", fmt::format("must be at least 1 (got {}); using {}",
                                         def.max_steps_per_call, defaults.max_steps_per_call));
    max_steps_per_call = defaults.max_steps_per_call;
  }
  glm::vec3 gravity = def.gravity;
  if (!is_finite(gravity)) {
    refuse("gravity", "must be finite; using the default");
    gravity = defaults.gravity;
  }
  queries_hit_triggers = def.queries_hit_triggers;
  world.setGravity(to_bt(gravity));
  // Static colliders sleep and keep their bounds; only moving things are refreshed.
  world.setForceUpdateAllAabbs(false);
  grow_pair_cache(*world.getPairCache(), dispatcher, kRoomForPairs);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  install_child_shape_filter();
  // Room for a busy shop's moving things from the start: a step then allocates nothing.
  stale_bounds.reserve(64);
  moved_bodies.reserve(64);
}

bool BulletScene::is_present(ColliderHandle handle) const {
  const ColliderRecord* collider = registry.colliders.get(handle);
  return collider != nullptr && collider->in_world;
}

btTransform BulletScene::frame_of(const ColliderRecord& collider) const {
  if (const BodyRecord* body = registry.bodies.get(collider.body)) {
    return body->rigid->getWorldTransform() * to_bt(collider.pose);
  }
  return to_bt(collider.pose);
}

bool BulletScene::wants_world(const ColliderRecord& collider) const {
  if (!collider.enabled) return false;
  const BodyRecord* body = registry.bodies.get(collider.body);
  return body == nullptr || body->enabled;
}

void BulletScene::wake_bodies_around(const btCollisionObject& object) {
  refresh_bounds();
  btVector3 low;
  btVector3 high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  BodyWaker waker(registry);
  broadphase.aabbTest(low, high, waker);
}

void BulletScene::keep_spare_tree_nodes() {
  keep_bullet_blocks(sizeof(btDbvtNode), kSpareTreeNodes);
}

void BulletScene::insert_single(std::uint32_t slot) {
  ColliderRecord& collider = collider_at(slot);
  btCollisionObject& object = *collider.bt_object;
  const bool on_body = !collider.body.is_null();
  registry.tag_object(object, on_body ? std::optional(slot_of(collider.body)) : std::nullopt, slot);
  int flags =
      on_body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setWorldTransform(shape_transform(frame_of(collider), collider.centre));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  world.addCollisionObject(&object, group_of(layer_bit(collider.layer)), kAnyGroup);
  if (on_body) {
    // Moved along with its body, and awake while the body is, to meet static triggers and
    // colliders.
    object.forceActivationState(ACTIVE_TAG);
    body_at(slot_of(collider.body)).triggers_resting = false;
  } else {
    // Asleep, so the step does not recompute its bounds.
    object.forceActivationState(ISLAND_SLEEPING);
    wake_bodies_around(object);
  }
  collider.in_world = true;
}

void BulletScene::remove_single(std::uint32_t slot, bool leaving) {
  ColliderRecord& collider = collider_at(slot);
  if (leaving) tracker.forget(slot, *this);
  btCollisionObject& object = *collider.bt_object;
  world.removeCollisionObject(&object);
  // Whatever rested on a static collider falls once it is gone.
  if (object.isStaticObject()) wake_bodies_around(object);
  collider.in_world = false;
}

void BulletScene::reinsert_single(std::uint32_t slot) {
  remove_single(slot, false);
  insert_single(slot);
}

void BulletScene::place_single(std::uint32_t slot) {
  ColliderRecord& collider = collider_at(slot);
  btCollisionObject& object = *collider.bt_object;
  const btTransform placement = shape_transform(frame_of(collider), collider.centre);
  object.setWorldTransform(placement);
  object.setInterpolationWorldTransform(placement);
  mark_bounds_stale(collider, slot);
}

void BulletScene::mark_bounds_stale(BodyRecord& body, std::uint32_t slot) {
  if (body.bounds_stale) return;
  body.bounds_stale = true;
  stale_bounds.push_back({slot, true});
}

void BulletScene::mark_bounds_stale(ColliderRecord& collider, std::uint32_t slot) {
  if (collider.bounds_stale) return;
  collider.bounds_stale = true;
  stale_bounds.push_back({slot, false});
}

btCollisionObject* BulletScene::take_stale(const StaleBounds& entry) {
  if (entry.body) {
    BodyRecord* body = registry.bodies.at_slot(entry.slot);
    if (body == nullptr || !body->bounds_stale) return nullptr;
    body->bounds_stale = false;
    return body->in_world ? body->rigid.get() : nullptr;
  }
  ColliderRecord* collider = registry.colliders.at_slot(entry.slot);
  if (collider == nullptr || !collider->bounds_stale) return nullptr;
  collider->bounds_stale = false;
  return collider->in_world && !collider->is_compound_child() ? collider->bt_object.get() : nullptr;
}

void BulletScene::refresh_bounds() {
  for (const StaleBounds& entry : stale_bounds)
    if (btCollisionObject* object = take_stale(entry)) world.updateSingleAabb(object);
  stale_bounds.clear();
}

void BulletScene::refresh_resting_bounds() {
  for (const StaleBounds& entry : stale_bounds)
    if (btCollisionObject* object = take_stale(entry); object != nullptr && !object->isActive())
      world.updateSingleAabb(object);
  stale_bounds.clear();
}

void BulletScene::apply_mass(BodyRecord& body) {
  btRigidBody& rigid = *body.rigid;
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (body.kinematic) {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    // Not static: Bullet keeps kinematic bodies among the moving ones and derives their
    // velocity from each move, which is what pushes dynamic bodies aside.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    btVector3 inertia(0, 0, 0);
    rigid.getCollisionShape()->calculateLocalInertia(body.mass, inertia);
    rigid.setMassProps(body.mass, inertia);
  }
  rigid.setCollisionFlags(flags);
  rigid.updateInertiaTensor();
  if (body.use_gravity) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(world.getGravity());
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
}

void BulletScene::add_rigid(BodyRecord& body) {
  btRigidBody& rigid = *body.rigid;
  world.addRigidBody(&rigid, group_of(body.layer_bits), kAnyGroup);
  if (body.kinematic) {
    // No velocity spike from wherever it was last stepped.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  }
  if (body.kinematic && body.compound == nullptr) {
    // Only triggers: the body itself meets nothing, so it never needs a step.
    rigid.forceActivationState(ISLAND_SLEEPING);
  } else {
    // Awake for now; a kinematic body the game leaves where it is rests after the next step
    // and then costs the steps nothing (a shop full of delivered boxes), until a move wakes it.
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.activate(true);
  }
  body.in_world = true;
}

void BulletScene::remove_rigid(BodyRecord& body) {
  btRigidBody& rigid = *body.rigid;
  world.removeRigidBody(&rigid);
  body.in_world = false;
  wake_bodies_around(rigid);
}

void BulletScene::follow_body(BodyRecord& body) {
  body.triggers_resting = false;
  for (std::uint32_t slot : body.colliders) {
    ColliderRecord& collider = collider_at(slot);
    if (!collider.is_trigger || !collider.in_world) continue;
    place_single(slot);
    collider.bt_object->forceActivationState(ACTIVE_TAG);
  }
}

void BulletScene::rest_triggers(BodyRecord& body) {
  if (body.triggers_resting) return;
  body.triggers_resting = true;
  for (std::uint32_t slot : body.colliders) {
    ColliderRecord& collider = collider_at(slot);
    if (collider.is_trigger && collider.in_world)
      collider.bt_object->forceActivationState(ISLAND_SLEEPING);
  }
}

void BulletScene::rebuild_body(std::uint32_t body_slot) {
  BodyRecord& body = body_at(body_slot);
  if (body.in_world) remove_rigid(body);
  auto compound = std::make_unique<btCompoundShape>();
  LayerMask layers = 0;
  for (std::uint32_t slot : body.colliders) {
    ColliderRecord& collider = collider_at(slot);
    const bool wanted = collider.enabled && body.enabled;
    if (collider.is_trigger) {
      if (collider.in_world) remove_single(slot, !wanted);
      continue;
    }
    if (collider.in_world && !wanted) tracker.forget(slot, *this);
    collider.in_world = false;
    if (!wanted) continue;
    compound->addChildShape(shape_transform(to_bt(collider.pose), collider.centre),
                            collider.bt_shape.get());
    layers |= layer_bit(collider.layer);
  }
  std::unique_ptr<btCompoundShape> previous = std::move(body.compound);
  if (compound->getNumChildShapes() > 0) {
    body.compound = std::move(compound);
    body.rigid->setCollisionShape(body.compound.get());
  } else {
    // A body with no solid collider still moves; this shape meets nothing (no layers).
    body.rigid->setCollisionShape(&placeholder_shape);
  }
  previous.reset();
  body.layer_bits = layers;
  apply_mass(body);
  if (!body.enabled) return;
  add_rigid(body);
  for (std::uint32_t slot : body.colliders) {
    ColliderRecord& collider = collider_at(slot);
    if (!collider.enabled) continue;
    if (collider.is_trigger) {
      insert_single(slot);
    } else {
      collider.in_world = true;
    }
  }
}

void BulletScene::refresh_pairs_of(std::uint32_t slot) {
  ColliderRecord& collider = collider_at(slot);
  if (collider.is_compound_child()) {
    rebuild_body(slot_of(collider.body));
  } else if (collider.in_world) {
    reinsert_single(slot);
  }
}

void BulletScene::refresh_all_pairs() {
  for (std::uint32_t slot = 0; slot < registry.bodies.slot_count(); ++slot) {
    if (registry.bodies.at_slot(slot) != nullptr) rebuild_body(slot);
  }
  for (std::uint32_t slot = 0; slot < registry.colliders.slot_count(); ++slot) {
    const ColliderRecord* collider = registry.colliders.at_slot(slot);
    if (collider != nullptr && collider->body.is_null() && collider->in_world) {
      reinsert_single(slot);
    }
  }
}

void BulletScene::run_fixed_step() {
  refresh_resting_bounds();
  world.stepSimulation(fixed_step, 0, fixed_step);
  follow_moved_bodies();
  scan_triggers();
}

// Bullet refreshes bounds at the start of a step; queries between steps need them where
// the bodies are now, and triggers on bodies go where their bodies went. What is at rest is
// left out of the steps until something moves it: a kinematic body the game did not move
// since the last step, a dynamic one Bullet put to sleep, and the triggers of either. A pair
// that is out keeps the contact it had, so the triggers' contacts hold.
void BulletScene::follow_moved_bodies() {
  for (std::uint32_t slot = 0; slot < registry.bodies.slot_count(); ++slot) {
    BodyRecord* body = registry.bodies.at_slot(slot);
    if (body == nullptr || !body->in_world) continue;
    btRigidBody& rigid = *body->rigid;
    if (body->kinematic) {
      const bool moved = body->moved_since_step;
      body->moved_since_step = false;
      if (moved) continue;
      if (rigid.isActive()) {
        // Its velocity came from its last move; at rest it pushes nothing.
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(ISLAND_SLEEPING);
      }
      rest_triggers(*body);
    } else if (rigid.isActive()) {
      mark_bounds_stale(*body, slot);
      follow_body(*body);
      if (!body->listed_moved) {
        body->listed_moved = true;
        moved_bodies.push_back({registry.bodies.handle_of(slot), body->user});
      }
    } else {
      rest_triggers(*body);
    }
  }
}

void BulletScene::scan_triggers() {
  tracker.begin_step();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& first = *manifold->getBody0();
    const btCollisionObject& second = *manifold->getBody1();
    const bool first_trigger = is_trigger_object(first);
    const bool second_trigger = is_trigger_object(second);
    if (!first_trigger && !second_trigger) continue;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet keeps points a little apart too; only touching or overlapping counts.
      if (point.getDistance() > 0) continue;
      // Point indices name the compound child on a body's side.
      const std::optional<std::uint32_t> a = registry.collider_at(first, point.m_index0);
      const std::optional<std::uint32_t> b = registry.collider_at(second, point.m_index1);
      if (a && b) tracker.add_touching(*a, first_trigger, *b, second_trigger);
    }
  }
  tracker.end_step(*this);
}

bool BulletScene::hits_triggers(TriggerQuery triggers) const {
  switch (triggers) {
    case TriggerQuery::collide:
      return true;
    case TriggerQuery::ignore:
      return false;
    case TriggerQuery::use_global:
      break;
  }
  return queries_hit_triggers;
}

bool BulletScene::make_ray(glm::vec3 origin, glm::vec3 direction, float max_distance,
                           LayerMask mask, TriggerQuery triggers, RayRequest& ray) const {
  if (!is_finite(origin) || !is_finite(direction) || std::isnan(max_distance)) {
    refuse("ray cast", "origin, direction and distance must be finite numbers");
    return false;
  }
  const float length = glm::length(direction);
  if (length < 1e-6f) {
    refuse("ray cast", "direction is zero");
    return false;
  }
  if (max_distance < 0.0f) {
    refuse("ray cast", fmt::format("distance must not be negative (got {})", max_distance));
    return false;
  }
  if (max_distance == 0.0f) return false;
  ray.origin = origin;
  ray.direction = direction / length;
  ray.length = std::min(max_distance, kLongestRay);
  ray.mask = mask;
  ray.hit_triggers = hits_triggers(triggers);
  return true;
}

}  // namespace sk::physics_detail
