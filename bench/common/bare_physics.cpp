/*
 * Keeps a second, bare Bullet world in line with the scene's colliders, so that a frame of it can
 * be timed against the game's. Before each frame `follow` gathers the colliders, rebuilds the
 * world if their handles changed, and stages the placements that differ from what Bullet has.
 * `frame` then applies the staged placements, puts kinematic things that stopped to sleep, runs
 * the fixed steps due and casts the stored rays. `follow` must come first, since it creates the
 * engine. `moved_` and `awake_` hold indices into `mirrored_`, so a rebuild starts all of them
 * afresh.
 */
#include "common/bare_physics.h"

#include <algorithm>
#include <utility>

#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"

namespace sk::bench {
namespace {

constexpr float kFixedStep = 1.0f / 50.0f;
// Frames a kinematic thing stays awake after its last move: with a step every 1.2 frames, two
// frames see its bounds placed.
constexpr int kFramesBeforeRest = 2;

btVector3 bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
// A btTransform is used here as rotation and position only, so the object's scale is dropped; the
// shapes and centre offsets have it multiplied in instead.
btTransform placement_of(const GameObject& object) {
  const Transform t = object.world_transform();
  return btTransform(btQuaternion(t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w),
                     bt(t.position));
}

// Walks depth first and stops at an inactive object, which leaves out its whole subtree. Colliders
// without a physics handle are skipped too, as the handles are what `follow` compares.
void collect(GameObject& object, std::vector<Collider*>& out) {
  if (!object.active_in_hierarchy()) return;
  for (const SlotId& id : object.component_ids())
    if (auto* c = dynamic_cast<Collider*>(object.world().component(id)); c && c->handle())
      out.push_back(c);
  for (const ObjectRef& child : object.children())
    if (GameObject* o = child.get()) collect(*o, out);
}

std::vector<Collider*> scene_colliders(World& world) {
  std::vector<Collider*> found;
  for (SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene))
      if (GameObject* o = root.get()) collect(*o, found);
  return found;
}

// The same solid the game's collider makes, stretched by its object's scale.
std::unique_ptr<btCollisionShape> shape_of(const Collider& c, glm::vec3 scale) {
  // Spheres and capsules keep a round section, so their radius takes the largest scale: radius 0.5
  // under scale (1, 2, 1) becomes 1.0.
  const float widest = std::max({scale.x, scale.y, scale.z});
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const glm::vec3 half = box->size * 0.5f * scale;
    auto shape = std::make_unique<btBoxShape>(bt(half));
    // Caps the margin at a quarter of the thinnest half extent, so a half extent of 0.02 allows at
    // most 0.005. This must follow construction, which sets the margin being lowered.
    shape->setMargin(std::min(shape->getMargin(), 0.25f * std::min({half.x, half.y, half.z})));
    return shape;
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c))
    return std::make_unique<btSphereShape>(sphere->radius * widest);
  // The cast is to a reference, so a collider that is neither box, sphere nor capsule throws
  // std::bad_cast here.
  const auto& capsule = dynamic_cast<const CapsuleCollider&>(c);
  const float radius = capsule.radius * widest;
  // Bullet wants the length between the cap centres, not the full height: height 2 with radius 0.5
  // gives 1. A capsule shorter than its two caps gives 0, which is a sphere.
  return std::make_unique<btCapsuleShape>(radius,
                                          std::max(0.0f, capsule.height * scale.y - 2.0f * radius));
}

// Each Bullet object carries the layers of its colliders, as the game's proxies do.
int layer_bits(const Collider& c) {
  return static_cast<int>(layer_bit(c.game_object().layer()));
}

// Bullet's closest hit, with the game's ray mask: the player's own capsule, on the layer rays
// ignore, is never tested.
class MaskedRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  MaskedRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  // Replaces Bullet's own group and mask test, so the filter groups given in `build` have no say
  // in rays. It reads the layer bits from the user index, which `build` must therefore set on each
  // object it adds.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (static_cast<LayerMask>(object->getUserIndex()) & kDefaultRaycastMask) != 0;
  }
};

}  // namespace

// The order of the members matters: the world holds pointers to the four before it, so it is made
// last and destroyed first.
struct BarePhysics::Engine {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

BarePhysics::BarePhysics() = default;
BarePhysics::~BarePhysics() {
  // The world's destructor still goes through the objects listed in it, so it has to run while
  // `objects_` and `shapes_` are alive.
  engine_.reset();
}

bool BarePhysics::follow(World& world, const FrameRays& rays) {
  rays_ = rays;
  const std::vector<Collider*> colliders = scene_colliders(world);
  seen_.clear();
  for (const Collider* c : colliders) seen_.push_back(c->handle());
  // The lists are compared element by element, so a changed order causes a rebuild just as a
  // collider gained or lost does.
  const bool changed = !engine_ || seen_ != built_from_;
  if (changed) build(world, colliders);
  // What the game's own logic moved this frame, as a program of Bullet alone would know it.
  moved_.clear();
  for (std::size_t i = 0; i < mirrored_.size(); ++i) {
    Mirrored& m = mirrored_[i];
    const GameObject* source = m.source.get();
    // The source object is gone; its mirror stays where it was.
    if (source == nullptr) continue;
    m.staged = placement_of(*source);
    // The comparison is exact, so the smallest change counts as a move. Right after a build both
    // placements are equal and nothing is staged.
    if (!(m.staged == m.applied)) moved_.push_back(i);
  }
  return changed;
}

void BarePhysics::build(World& world, const std::vector<Collider*>& colliders) {
  engine_.reset();
  mirrored_.clear();
  awake_.clear();
  objects_.clear();
  shapes_.clear();
  engine_ = std::make_unique<Engine>();
  btDiscreteDynamicsWorld& bullet = engine_->world;
  // As the game's world: statics sleep and keep their bounds.
  bullet.setForceUpdateAllAabbs(false);
  // Relies on `follow` having filled `seen_` from these same colliders.
  built_from_ = seen_;

  struct DynamicBody {
    Rigidbody* body;
    std::unique_ptr<btCompoundShape> compound;
    int layers = 0;
  };
  std::vector<DynamicBody> dynamic;
  // The parts of one kinematic body never meet each other, as in the game.
  std::vector<std::pair<const Rigidbody*, btCollisionObject*>> parts;
  for (Collider* c : colliders) {
    const GameObject& object = c->game_object();
    const Transform t = object.world_transform();
    btTransform offset;
    offset.setIdentity();
    offset.setOrigin(bt(c->center * t.scale));
    shapes_.push_back(shape_of(*c, t.scale));
    btCollisionShape* shape = shapes_.back().get();
    Rigidbody* body = c->body();

    // Solid colliders of a dynamic body are gathered into one compound per body. A trigger on such
    // a body goes on below and becomes a kinematic object that follows its own game object.
    if (body != nullptr && !body->is_kinematic() && !c->is_trigger) {
      auto it = std::find_if(dynamic.begin(), dynamic.end(),
                             [&](const DynamicBody& d) { return d.body == body; });
      if (it == dynamic.end()) {
        dynamic.push_back({body, std::make_unique<btCompoundShape>()});
        it = dynamic.end() - 1;
      }
      // Brings the shape into the body's frame. Without rotation, a body at x = 5, a collider
      // object at x = 6 and a centre offset of 0.5 give a local x of 1.5.
      const btTransform local =
          placement_of(body->game_object()).inverse() * placement_of(object) * offset;
      it->compound->addChildShape(local, shape);
      it->layers |= layer_bits(*c);
      continue;
    }

    auto owned = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *owned;
    o.setCollisionShape(shape);
    const btTransform at = placement_of(object);
    o.setWorldTransform(at * offset);
    o.setInterpolationWorldTransform(at * offset);
    const bool moving = body != nullptr;
    int flags =
        moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setUserIndex(layer_bits(*c));
    if (moving) {
      // Kinematic things meet the static trigger zones and each other.
      bullet.addCollisionObject(&o, btBroadphaseProxy::KinematicFilter,
                                btBroadphaseProxy::AllFilter);
      o.forceActivationState(ACTIVE_TAG);
    } else {
      // Static things are masked from each other, so no pairs are formed between them.
      bullet.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      o.forceActivationState(ISLAND_SLEEPING);
    }
    if (moving) {
      // Each object keeps its own ignore list, so the pair is entered on both sides.
      for (const auto& [other_body, other] : parts) {
        if (other_body != body) continue;
        o.setIgnoreCollisionCheck(other, true);
        other->setIgnoreCollisionCheck(&o, true);
      }
      parts.emplace_back(body, &o);
    }
    mirrored_.push_back({object.ref(), offset, at, at, &o, moving, 0, moving});
    // An index, not a pointer, because `mirrored_` may reallocate while it grows.
    if (moving) awake_.push_back(mirrored_.size() - 1);
    objects_.push_back(std::move(owned));
  }

  PhysicsWorld& game_physics = PhysicsScene::of(world).physics();
  // Bodies are made in a second pass, since the inertia needs the shape with all its parts.
  for (DynamicBody& d : dynamic) {
    btCollisionShape* shape = d.compound.get();
    // One shape at the body's own origin needs no compound.
    if (d.compound->getNumChildShapes() == 1 &&
        d.compound->getChildTransform(0) == btTransform::getIdentity())
      shape = d.compound->getChildShape(0);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(d.body->mass, inertia);
    // There is no motion state, so the start transform set next is what places the body.
    btRigidBody::btRigidBodyConstructionInfo info(d.body->mass, nullptr, shape, inertia);
    info.m_startWorldTransform = placement_of(d.body->game_object());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserIndex(d.layers);
    rigid->setLinearVelocity(bt(d.body->velocity()));
    bullet.addRigidBody(rigid.get());
    if (game_physics.is_sleeping(d.body->handle())) rigid->setActivationState(ISLAND_SLEEPING);
    // The body only points to its shape, so a compound in use must outlive this function. An
    // unused one goes with `dynamic`; its child stays owned by `shapes_`.
    if (shape == d.compound.get()) shapes_.push_back(std::move(d.compound));
    objects_.push_back(std::move(rigid));
  }
}

void BarePhysics::place(Mirrored& m) {
  const btTransform at = m.staged * m.offset;
  m.object->setWorldTransform(at);
  // Kinematic bounds follow in the step; a moved static one is refreshed here.
  if (m.moves_with_step) {
    m.object->forceActivationState(ACTIVE_TAG);
    m.still_frames = 0;
    if (!m.awake) {
      m.awake = true;
      // Finds the index by pointer distance, so `m` has to be an element of `mirrored_` itself,
      // not a copy.
      awake_.push_back(static_cast<std::size_t>(&m - mirrored_.data()));
    }
  } else {
    m.object->setInterpolationWorldTransform(at);
    engine_->world.updateSingleAabb(m.object);
  }
  m.applied = m.staged;
}

void BarePhysics::frame(double dt) {
  btDiscreteDynamicsWorld& bullet = engine_->world;
  for (std::size_t i : moved_) place(mirrored_[i]);
  // A kinematic thing left where it is rests, and costs the steps nothing, once the step after
  // its last move has placed its bounds.
  std::erase_if(awake_, [this](std::size_t i) {
    Mirrored& m = mirrored_[i];
    // A thing placed in this frame has its count at 0 and passes with 0, then with 1 in the next
    // frame; in the third it reads 2 and is put to sleep before the steps. It is thus awake for
    // two frames, 0.033 s at 60 frames a second, longer than one step of 0.02 s.
    if (m.still_frames++ < kFramesBeforeRest) return false;
    m.object->forceActivationState(ISLAND_SLEEPING);
    m.awake = false;
    return true;
  });
  pending_ += dt;
  // The small slack absorbs rounding. Frames of 1/60 s give no step in the first and one in each
  // of the next five; in the sixth the remainder is just about 0.02 and could fall a hair short.
  while (pending_ + 1e-6 >= kFixedStep) {
    // With zero substeps allowed, Bullet advances by exactly the time given, once, without keeping
    // a remainder of its own; `pending_` does that here.
    bullet.stepSimulation(kFixedStep, 0, kFixedStep);
    pending_ -= kFixedStep;
  }
  saw_ = false;
  if (rays_.view) saw_ = cast(*rays_.view);
  // The cast stands left of the `||` so that the tap's ray is run even when the view ray has
  // already hit.
  if (rays_.tap) saw_ = cast(*rays_.tap) || saw_;
}

bool bullet_closest_hit(const PhysicsWorld& world, const ViewLine& ray) {
  const btVector3 eye = bt(ray.eye);
  // The range is in world units only if the direction has unit length.
  const btVector3 end = bt(ray.eye + ray.direction * ray.range);
  btCollisionWorld::ClosestRayResultCallback test(eye, end);
  // The game's proxies carry their colliders' layers as their group.
  test.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  test.m_collisionFilterMask = static_cast<int>(kDefaultRaycastMask);
  world.bullet_world().rayTest(eye, end, test);
  return test.hasHit();
}

bool BarePhysics::cast(const ViewLine& ray) const {
  const btVector3 eye = bt(ray.eye);
  const btVector3 end = bt(ray.eye + ray.direction * ray.range);
  MaskedRay test(eye, end);
  // Needs the engine, so `follow` must have run at least once.
  engine_->world.rayTest(eye, end, test);
  return test.hasHit();
}

}  // namespace sk::bench
