#include "platform/bodies/physics_scene.h"

#include <algorithm>

#include "platform/bodies/collider.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/layer_names.h"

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
  if (c.handle()) by_handle_[key(c.handle())] = c.id();
}
void PhysicsScene::remove(Collider& c) {
  if (c.handle()) by_handle_.erase(key(c.handle()));
}
// Physics lists the bodies its steps moved, so nothing is kept here for a body.
void PhysicsScene::add(Rigidbody& /*body*/) {}
void PhysicsScene::remove(Rigidbody& /*body*/) {}

void PhysicsScene::before_update(World& /*world*/, double dt) {
  push_moved_placements();
  if (physics_.step(static_cast<float>(dt)) > 0) pull_body_placements();
  deliver_contacts();
}

void PhysicsScene::push_moved_placements() {
  // Only what the game moved since the last frame: an unmoved shop costs nothing here.
  world_.take_moved_placements(moved_);
  for (const ObjectRef& ref : moved_) {
    GameObject* o = world_.object(ref.id());
    if (o == nullptr) continue;
    const Transform t = o->world_transform();
    for (const SlotId& id : o->component_ids()) {
      Component* component = world_.component(id);
      if (auto* b = component_cast<Rigidbody>(component)) {
        if (!b->handle()) continue;
        // Kinematic bodies follow their objects; a dynamic one goes back to where physics has
        // it at the next step.
        if (b->is_kinematic())
          physics_.set_body_pose(b->handle(), Pose{t.position, t.rotation});
        else
          snap_back_.push_back(id);
      } else if (auto* c = component_cast<Collider>(component)) {
        // Colliders on a body move with it.
        if (!c->handle() || c->body() != nullptr || !moved(t, c->pushed())) continue;
        physics_.set_collider_pose(c->handle(), Pose{t.position, t.rotation});
        c->set_pushed(t);
      }
    }
  }
}

void PhysicsScene::pull_body_placements() {
  auto pull = [this](const SlotId& id) {
    auto* b = component_cast<Rigidbody>(world_.component(id));
    if (b == nullptr || b->is_kinematic() || !b->handle()) return;
    if (auto pose = physics_.body_pose(b->handle()))
      world_.place_as_physics_has_it(b->game_object(), pose->position, pose->rotation);
  };
  // Only what the steps moved: a body asleep has not moved since it was last read.
  for (const MovedBody& moved : physics_.bodies_moved_by_last_step()) pull(unpack(moved.user));
  for (const SlotId& id : snap_back_) pull(id);
  snap_back_.clear();
}

ObjectRef PhysicsScene::object_of_collider(std::uint64_t user) const {
  Component* c = world_.component(unpack(user));
  return c != nullptr ? c->object() : ObjectRef{};
}

void PhysicsScene::deliver_contacts() {
  // A receiver that switches colliders off while hearing of a contact adds to the next batch.
  if (delivering_) return;
  delivering_ = true;
  // Contacts raised while this batch is told wait in physics for the next one.
  physics_.drain_contacts(contacts_);
  for (const Contact& contact : contacts_) {
    const ObjectRef a = object_of_collider(contact.trigger.collider_user);
    const ObjectRef b = object_of_collider(contact.other.collider_user);
    // Both sides hear of it, each told the other; a side already gone is skipped.
    auto tell = [&](const ObjectRef& receiver, const ObjectRef& other) {
      GameObject* r = receiver.get();
      GameObject* o = other.get();
      if (r == nullptr || o == nullptr) return;
      // A receiver may add or remove components: tell the ones there now.
      receivers_.assign(r->component_ids().begin(), r->component_ids().end());
      for (const SlotId& id : receivers_) {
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
  out.normal = hit.normal;
  out.distance = hit.distance;
  out.trigger = hit.trigger;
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
  raycast_all(origin, direction, max_distance, mask, hits);
  return hits;
}

std::vector<PhysicsHit> PhysicsScene::sphere_cast_all(glm::vec3 origin, float radius,
                                                      glm::vec3 direction, float max_distance,
                                                      LayerMask mask) const {
  std::vector<PhysicsHit> hits;
  sphere_cast_all(origin, radius, direction, max_distance, mask, hits);
  return hits;
}

void PhysicsScene::sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                   float max_distance, LayerMask mask,
                                   std::vector<PhysicsHit>& hits) const {
  hits.clear();
  physics_.sphere_cast_all(origin, radius, direction, max_distance, mask, TriggerQuery::use_global,
                           ray_hits_);
  for (const RaycastHit& h : ray_hits_) hits.push_back(to_hit(h));
  // Nearest first; hits at the same distance keep the physics' order, whatever the standard
  // library. An insertion sort: the hits are few, and std::stable_sort borrows from the heap.
  for (std::size_t i = 1; i < hits.size(); ++i) {
    PhysicsHit hit = std::move(hits[i]);
    std::size_t j = i;
    for (; j > 0 && hit.distance < hits[j - 1].distance; --j) hits[j] = std::move(hits[j - 1]);
    hits[j] = std::move(hit);
  }
}

void PhysicsScene::raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                               LayerMask mask, std::vector<PhysicsHit>& hits) const {
  hits.clear();
  physics_.raycast_all(origin, direction, max_distance, mask, TriggerQuery::use_global, ray_hits_);
  for (const RaycastHit& h : ray_hits_) hits.push_back(to_hit(h));
}

std::vector<ObjectRef> PhysicsScene::overlap_sphere(glm::vec3 centre, float radius,
                                                    LayerMask mask) const {
  std::vector<ObjectRef> found;
  overlap_sphere(centre, radius, mask, found);
  return found;
}

void PhysicsScene::overlap_sphere(glm::vec3 centre, float radius, LayerMask mask,
                                  std::vector<ObjectRef>& found) const {
  found.clear();
  physics_.overlap_sphere(centre, radius, mask, TriggerQuery::use_global, overlapping_);
  for (const ColliderHandle& h : overlapping_) {
    auto it = by_handle_.find(key(h));
    if (it == by_handle_.end()) continue;
    if (Component* c = world_.component(it->second)) found.push_back(c->object());
  }
}

}  // namespace sk
