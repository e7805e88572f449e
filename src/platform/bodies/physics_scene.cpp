#include "platform/bodies/physics_scene.h"

#include <algorithm>

#include "platform/bodies/collider.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/layers.h"

namespace sk {

static_assert(kIgnoreRayLayer == kIgnoreRaycastLayer,
              "physics and the runtime agree on the ignore-ray layer");

namespace {
std::uint64_t key(ColliderHandle h) {
  return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}
bool moved(const Transform& a, const Transform& b) {
  return a.position != b.position || a.rotation != b.rotation || a.scale != b.scale;
}
void erase_id(std::vector<SlotId>& ids, SlotId id) {
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}
}  // namespace

PhysicsScene::PhysicsScene(World& world) : world_(world) {
  world_.add_hook(this);
}
PhysicsScene::~PhysicsScene() {
  world_.remove_hook(this);
}

PhysicsScene& PhysicsScene::of(World& world) {
  if (PhysicsScene* scene = world.service<PhysicsScene>()) return *scene;
  return world.set_service(std::make_unique<PhysicsScene>(world));
}

void PhysicsScene::add(Collider& c) {
  colliders_.push_back(c.id());
  if (c.handle()) by_handle_[key(c.handle())] = c.id();
}
void PhysicsScene::remove(Collider& c) {
  erase_id(colliders_, c.id());
  if (c.handle()) by_handle_.erase(key(c.handle()));
}
void PhysicsScene::add(Rigidbody& b) {
  bodies_.push_back(b.id());
}
void PhysicsScene::remove(Rigidbody& b) {
  erase_id(bodies_, b.id());
}

void PhysicsScene::before_update(World& /*world*/, double dt) {
  push_moved_placements();
  if (physics_.step(static_cast<float>(dt)) > 0) pull_body_placements();
  deliver_contacts();
}

void PhysicsScene::push_moved_placements() {
  // The lists hold components of their own kind only, so the casts need no check. Objects that
  // carry a body are noted on the way: their colliders move with the body.
  with_bodies_.clear();
  for (const SlotId& id : bodies_) {
    auto* b = static_cast<Rigidbody*>(world_.component(id));
    if (b == nullptr) continue;
    if (b->handle()) with_bodies_.push_back(&b->game_object());
    // Kinematic bodies follow their objects, when the game moved them.
    if (!b->isKinematic()) continue;
    const Transform t = b->game_object().world_transform();
    if (b->pushed() && !moved(t, *b->pushed())) continue;
    physics_.set_body_pose(b->handle(), Pose{t.position, t.rotation});
    b->set_pushed(t);
  }
  // Colliders without a body are moved only when their object moved.
  for (const SlotId& id : colliders_) {
    auto* c = static_cast<Collider*>(world_.component(id));
    if (c == nullptr || on_a_body(c->game_object())) continue;
    const Transform t = c->game_object().world_transform();
    if (!moved(t, c->pushed())) continue;
    physics_.set_collider_pose(c->handle(), Pose{t.position, t.rotation});
    c->set_pushed(t);
  }
}

bool PhysicsScene::on_a_body(const GameObject& object) const {
  // As Collider::body() finds it: a body on the object or one of its parents.
  for (const GameObject* o = &object; o != nullptr; o = o->parent().get())
    if (std::find(with_bodies_.begin(), with_bodies_.end(), o) != with_bodies_.end()) return true;
  return false;
}

void PhysicsScene::pull_body_placements() {
  for (const SlotId& id : bodies_) {
    auto* b = static_cast<Rigidbody*>(world_.component(id));
    if (b == nullptr || b->isKinematic()) continue;
    if (auto pose = physics_.body_pose(b->handle()))
      b->game_object().set_position_and_rotation(pose->position, pose->rotation);
  }
}

ObjectRef PhysicsScene::object_of_collider(std::uint64_t user) const {
  Component* c = world_.component(unpack(user));
  return c != nullptr ? c->object() : ObjectRef{};
}

void PhysicsScene::deliver_contacts() {
  // A receiver that switches colliders off while hearing of a contact adds to the next batch.
  if (delivering_) return;
  delivering_ = true;
  physics_.drain_contacts(contacts_);
  const std::vector<Contact> batch = contacts_;
  for (const Contact& contact : batch) {
    const ObjectRef a = object_of_collider(contact.trigger.collider_user);
    const ObjectRef b = object_of_collider(contact.other.collider_user);
    // Both sides hear of it, each told the other; a side already gone is skipped.
    auto tell = [&](const ObjectRef& receiver, const ObjectRef& other) {
      GameObject* r = receiver.get();
      GameObject* o = other.get();
      if (r == nullptr || o == nullptr) return;
      const std::vector<SlotId> ids = r->component_ids();
      for (const SlotId& id : ids) {
        Component* c = world_.component(id);
        if (c == nullptr || !c->is_active_and_enabled()) continue;
        if (contact.kind == ContactKind::enter)
          c->on_trigger_enter(*o);
        else
          c->on_trigger_exit(*o);
        if (other.get() == nullptr) return;
      }
    };
    tell(a, b);
    tell(b, a);
  }
  delivering_ = false;
}

PhysicsHit PhysicsScene::to_hit(const RaycastHit& hit) const {
  PhysicsHit out;
  out.collider = object_of_collider(hit.collider_user);
  out.owner = object_of_collider(hit.owner_user);
  if (!out.owner) out.owner = out.collider;
  out.point = hit.point;
  out.distance = hit.distance;
  return out;
}

std::optional<PhysicsHit> PhysicsScene::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, LayerMask mask) const {
  auto hit = physics_.raycast(origin, direction, max_distance, mask);
  if (!hit) return std::nullopt;
  return to_hit(*hit);
}

std::vector<PhysicsHit> PhysicsScene::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                                  float max_distance, LayerMask mask) const {
  std::vector<PhysicsHit> hits;
  for (const RaycastHit& h : physics_.raycast_all(origin, direction, max_distance, mask))
    hits.push_back(to_hit(h));
  return hits;
}

std::vector<ObjectRef> PhysicsScene::overlap_sphere(glm::vec3 centre, float radius,
                                                    LayerMask mask) const {
  std::vector<ObjectRef> found;
  for (const ColliderHandle& h : physics_.overlap_sphere(centre, radius, mask)) {
    auto it = by_handle_.find(key(h));
    if (it == by_handle_.end()) continue;
    if (Component* c = world_.component(it->second)) found.push_back(c->object());
  }
  return found;
}

}  // namespace sk
