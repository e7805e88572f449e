/*
 * Keeps objects and components in reusable slots and drives them frame by frame. A slot is
 * addressed by index plus generation, so an id of something freed resolves to null and not to the
 * slot's next tenant. `tick` runs hooks, starts, updates, routines and delayed calls in that
 * order, then frees what was queued for destruction and completes a waiting scene load. `destroy`
 * only marks and queues; `flush_destroyed` runs the last callbacks and frees. Callbacks may
 * create, switch or destroy other things, so the loops around them work on copies of ids or on a
 * count fixed beforehand.
 */
#include "platform/runtime/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <optional>
#include <unordered_map>

#include "platform/runtime/builtin_components.h"
#include "platform/runtime/clone.h"
#include "platform/runtime/scene_manager.h"
#include "platform/services/durable_storage.h"
#include "platform/services/log.h"
#include "platform/services/outside_services.h"
#include "platform/store/memory_store.h"

namespace sk {
namespace {
World* g_current = nullptr;
// Shared by all worlds, so an id made in one world doesn't match a slot of another until the
// counter wraps.
std::atomic<std::uint32_t> g_generation{0};
// A slack so that sums of fixed frame steps (ten of 0.1 s) and float delays (0.07f) meet.
constexpr double kTimeEpsilon = 1e-6;
constexpr std::size_t kMovedPlacementsRoom = 64;
}  // namespace

std::uint32_t next_generation() {
  // Zero stands for null, so generations start at one and skip zero on wrap.
  std::uint32_t g = ++g_generation;
  if (g == 0) g = ++g_generation;
  return g;
}

GameObject* resolve_object(SlotId id) {
  // The id doesn't say which world it came from, so it is looked up in the current one; with no
  // world it is null.
  return g_current != nullptr ? g_current->object(id) : nullptr;
}
Component* resolve_component(SlotId id) {
  return g_current != nullptr ? g_current->component(id) : nullptr;
}

void* resolve_component_as(SlotId id, ComponentCastCache& cache, void* (*cast)(Component*)) {
  Component* c = g_current != nullptr ? g_current->component(id) : nullptr;
  return c != nullptr ? cached_component_cast(c, cache, cast) : nullptr;
}

World::World()
    : scenes_(std::make_unique<SceneManager>(*this)),
      default_store_(std::make_unique<MemoryStore>()),
      store_(default_store_.get()) {
  // Kept so the destructor can hand back to the world before this one, which works when nested
  // worlds end in reverse order of their making.
  previous_current_ = g_current;
  g_current = this;
  // Room for a frame's moves from the start; taking the list swaps in the other buffer.
  moved_placements_.reserve(kMovedPlacementsRoom);
  register_builtin_components(registry_);
}

World::~World() {
  // Destroy everything with its callbacks, as a scene unload does.
  for (auto& slot : objects_)
    if (slot.object && !slot.object->parent_) destroy(slot.object->ref());
  // Runs the on_destroy callbacks now, while the services and this world as the current one are
  // still there for them.
  flush_destroyed();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Services go while the world they hook into is still whole.
  services_.clear();
  g_current = previous_current_;
}

World* World::current() {
  return g_current;
}

// ---- Slots ------------------------------------------------------------------------------

GameObject* World::object(SlotId id) const {
  if (id.index >= objects_.size()) return nullptr;
  const ObjectSlot& slot = objects_[id.index];
  // A freed slot has generation 0 and an empty pointer, so even an id of generation 0 that matches
  // it gives null.
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* World::component(SlotId id) const {
  if (id.index >= components_.size()) return nullptr;
  const ComponentSlot& slot = components_[id.index];
  return slot.generation == id.generation ? slot.component.get() : nullptr;
}

SlotId World::new_object_slot(std::unique_ptr<GameObject> object) {
  std::uint32_t index = 0;
  if (!free_objects_.empty()) {
    // The slot freed last is reused first. If slot 5 held generation 12 and is reused with 40, the
    // old id {5, 12} no longer matches.
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.generation = next_generation();
  slot.object = std::move(object);
  ++live_objects_;
  // Counts changes to objects, components, parents and scenes; switching something on or off
  // doesn't change it.
  ++tree_version_;
  return SlotId{index, slot.generation};
}

GameObject& World::create_object(std::string name, SceneId scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& object = *owned;
  object.world_ = this;
  object.name_ = std::move(name);
  object.scene_ = scene == 0 ? active_scene_ : scene;
  object.id_ = new_object_slot(std::move(owned));
  // In a scene that isn't loaded the object starts inactive, so components attached to it don't
  // wake until it is activated.
  object.active_in_hierarchy_ = loaded_scene(object.scene_);
  return object;
}

// World, type, object, id and the object's list are filled in before awake runs at the end, as
// awake may look the component up or attach others.
void World::attach(GameObject& object, std::unique_ptr<Component> owned,
                   const ComponentType& type) {
  Component& c = *owned;
  c.world_ = this;
  c.type_ = &type;
  c.object_ = object.ref();
  std::uint32_t index = 0;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(components_.size());
    components_.emplace_back();
  }
  ComponentSlot& slot = components_[index];
  slot.generation = next_generation();
  slot.component = std::move(owned);
  c.id_ = SlotId{index, slot.generation};
  object.components_.push_back(c.id_);
  ++tree_version_;
  // Takes the turn before awake can attach more components, so updates follow the order of
  // attaching.
  list_updater(c);
  // Created straight into an active object: awake and on_enable at once.
  if (object.active_in_hierarchy_) run_awake_and_enable(c);
}

Component& World::add_component(GameObject& object, const ComponentType& type) {
  assert(type.make && "component type cannot be made by name");
  auto owned = type.make();
  // The component lives on the heap, so this reference still holds after its owner is moved into
  // the slot.
  Component& c = *owned;
  attach(object, std::move(owned), type);
  return c;
}

// ---- Lifecycle --------------------------------------------------------------------------

void World::run_awake_and_enable(Component& c) {
  // Awake runs once in a component's life, even if the component is disabled, as long as its
  // object is active. The flag goes up first, so an activation nested inside awake doesn't run it
  // again.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // Read after awake, which may have disabled the component, switched its object off or destroyed
  // it. `live_enabled_` records that on_enable was called and on_disable is still owed.
  if (c.enabled_ && !c.live_enabled_ && !c.destroying_ && c.game_object().active_in_hierarchy_) {
    c.live_enabled_ = true;
    c.on_enable();
    // A component disabled and enabled again before its start is listed twice; `run_start_pass`
    // skips the second entry because `started_` is set by then.
    if (!c.started_) pending_start_.push_back(c.id_);
  }
}

void World::run_disable(Component& c) {
  // Without a matching on_enable there is nothing to undo, so a second call, or one on a component
  // that never woke, does nothing.
  if (!c.live_enabled_) return;
  c.live_enabled_ = false;
  c.on_disable();
}

void World::collect_tree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  // Breadth first, with `out` as both result and queue: the loop reads its growing size. Parents
  // therefore stand before their children, which the activation code relies on. It starts at the
  // root just added.
  for (std::size_t i = out.size() - 1; i < out.size(); ++i)
    for (const ObjectRef& child : out[i]->children_)
      if (GameObject* o = child.get()) out.push_back(o);
}

void World::refresh_hierarchy_activation(GameObject& root) {
  // Callbacks may switch other objects on or off: each level of that nesting has lists of its
  // own, kept for the next time.
  if (activation_depth_ == activation_scratch_.size())
    activation_scratch_.push_back(std::make_unique<ActivationScratch>());
  // Each level sits behind its own pointer, so this reference holds when a nested call adds
  // another level.
  ActivationScratch& scratch = *activation_scratch_[activation_depth_];
  ++activation_depth_;
  // Lowers the depth however the function is left, so the next call at this level finds its own
  // lists again.
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{activation_depth_};
  std::vector<GameObject*>& tree = scratch.tree;
  std::vector<std::pair<GameObject*, bool>>& changed = scratch.changed;
  tree.clear();
  changed.clear();

  // Work out the new activation of the whole tree first, then call back, so callbacks see a
  // consistent tree whatever they change.
  collect_tree(root, tree);
  // A parent is settled before its children, so each child reads the new state. Switch a root off,
  // and a child with `active_self_` still true becomes inactive because its parent just did.
  for (GameObject* o : tree) {
    const GameObject* p = o->parent_.get();
    const bool parent_active = p != nullptr ? p->active_in_hierarchy_ : loaded_scene(o->scene_);
    const bool now = parent_active && o->active_self_ && !o->destroying_;
    // Only objects whose state flips get callbacks; a child switched off by itself is left alone
    // when its parent changes.
    if (now != o->active_in_hierarchy_) {
      o->active_in_hierarchy_ = now;
      changed.emplace_back(o, now);
    }
  }
  for (auto& [o, now] : changed) {
    const SlotId oid = o->id_;
    std::vector<SlotId>& ids = scratch.ids;
    // A copy, because callbacks may add or remove components of this object.
    ids.assign(o->components_.begin(), o->components_.end());
    for (const SlotId& id : ids) {
      Component* c = component(id);
      if (c == nullptr || object(oid) == nullptr) continue;
      if (now) {
        // Read again, as an earlier callback may have switched the object off since the tree was
        // worked out.
        if (o->active_in_hierarchy_) run_awake_and_enable(*c);
      } else {
        run_disable(*c);
        // Routines end when their object goes inactive, but not when just the component is
        // disabled. Delayed calls are not cancelled here in either case.
        stop_routines(id, {}, true);
      }
    }
  }
}

void World::set_object_active(GameObject& object, bool active) {
  if (object.active_self_ == active) return;
  // Under an inactive parent only this flag changes: `active_in_hierarchy_` stays false and no
  // callback runs.
  object.active_self_ = active;
  refresh_hierarchy_activation(object);
}

void World::set_component_enabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // On an inactive object the flag is merely kept, to be read when the object is next activated.
  if (!c.game_object().active_in_hierarchy_) return;
  if (enabled)
    run_awake_and_enable(c);
  else
    run_disable(c);
}

void World::watch_placement(GameObject& object, bool watch) {
  if (watch) {
    // Watches are counted, so several watchers can share an object and it stays watched until the
    // last one lets go.
    ++object.placement_watchers_;
  } else {
    assert(object.placement_watchers_ > 0 && "placement unwatched more often than watched");
    --object.placement_watchers_;
  }
}

void World::placement_changed(GameObject& object) {
  // Moving an object moves its whole tree; only watched ones are listed.
  if (object.placement_watchers_ > 0 && !object.placement_moved_) {
    // Keeps the object from being listed twice before `take_moved_placements` collects the list.
    object.placement_moved_ = true;
    moved_placements_.push_back(object.ref());
  }
  // Goes on below unwatched and already listed objects too, since a watched child may not be
  // listed yet.
  for (const ObjectRef& child : object.children_)
    if (GameObject* c = this->object(child.id())) placement_changed(*c);
}

void World::place_as_physics_has_it(GameObject& object, const glm::vec3& position,
                                    const glm::quat& rotation) {
  // Listed, it would go back to physics next frame only to be read back again, every frame.
  const bool listed = object.placement_moved_;
  // With the flag up, `placement_changed` takes this object for listed and skips it, but still
  // lists its watched children.
  object.placement_moved_ = true;
  object.set_position_and_rotation(position, rotation);
  // An object that was listed before keeps its flag and its entry; otherwise its next move can
  // list it.
  object.placement_moved_ = listed;
}

void World::take_moved_placements(std::vector<ObjectRef>& out) {
  out.clear();
  // The buffer handed in becomes the next list to fill, so it gets its room here.
  if (out.capacity() < kMovedPlacementsRoom) out.reserve(kMovedPlacementsRoom);
  out.swap(moved_placements_);
  // Lowers the flags so the objects can be listed again. References to objects freed since they
  // moved stay in `out`.
  for (const ObjectRef& ref : out)
    if (GameObject* o = object(ref.id())) o->placement_moved_ = false;
}

void World::set_parent(GameObject& child, ObjectRef parent, bool keep_world) {
  ++tree_version_;
  // Read before the links change, because the world placement depends on the old parent.
  const Transform world_before = child.world_transform();
  if (GameObject* old = child.parent_.get()) {
    auto& siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child.ref()), siblings.end());
  }
  // A null parent makes the child a root, and it then keeps the scene it had.
  child.parent_ = parent;
  if (GameObject* p = parent.get()) {
    // The child goes last among its siblings, even when it is given the parent it already had.
    p->children_.push_back(child.ref());
    child.scene_ = p->scene_;
  }
  if (keep_world)
    child.set_world_transform(world_before);
  else
    placement_changed(child);
  // The new parent may differ in activity from the old one, so the child's tree is worked out
  // again and called back.
  refresh_hierarchy_activation(child);
}

void World::move_to_scene(GameObject& root, SceneId scene) {
  std::vector<GameObject*> tree;
  collect_tree(root, tree);
  // Nothing wakes here. `SceneManager::load` moves every root first and calls `activate_tree`
  // afterwards, so awake finds the whole scene in place.
  for (GameObject* o : tree) o->scene_ = scene;
  ++tree_version_;
}

void World::discard_unrun(GameObject& root) {
  assert(root.scene_ == kTemplateScene && "only trees that never ran can be discarded");
  // Components that never woke get no on_disable or on_destroy, so this just unlinks and frees the
  // tree without waiting for a flush.
  destroy_now(root);
}

void World::activate_tree(GameObject& root) {
  std::vector<GameObject*> tree;
  collect_tree(root, tree);
  // Every awake and on_enable of the tree before any start.
  for (GameObject* o : tree) {
    const GameObject* p = o->parent_.get();
    const bool parent_active = p != nullptr ? p->active_in_hierarchy_ : loaded_scene(o->scene_);
    // Set for the whole tree before the first awake, so callbacks see the final activation of
    // parents and children alike.
    o->active_in_hierarchy_ = parent_active && o->active_self_;
  }
  // Ids are gathered up front because an awake may add or free components. One added to an active
  // object wakes in `attach` and needs no entry here.
  std::vector<SlotId> ids;
  for (GameObject* o : tree)
    if (o->active_in_hierarchy_)
      ids.insert(ids.end(), o->components_.begin(), o->components_.end());
  for (const SlotId& id : ids) {
    Component* c = component(id);
    // An earlier awake may have switched part of the tree off; that part wakes when it is
    // next activated.
    if (c != nullptr && c->game_object().active_in_hierarchy_) run_awake_and_enable(*c);
  }
}

// ---- Destruction ------------------------------------------------------------------------

void World::destroy(ObjectRef ref) {
  GameObject* o = ref.get();
  if (o == nullptr || o->destroying_) return;
  // The object can still be reached until the flush and its components go on updating, but tag
  // searches pass over it from now on. A second destroy does nothing.
  o->destroying_ = true;
  destroy_queue_.push_back(ref);
}

void World::destroy(Component& c) {
  if (c.destroying_) return;
  // From here on the component gets no start, update or delayed call; on_disable and on_destroy
  // wait for the flush.
  c.destroying_ = true;
  component_destroy_queue_.push_back(c.id_);
}

// Runs the callbacks of the whole tree first, then unlinks the root, then frees the slots, so an
// on_destroy can still reach its parent, siblings and children.
void World::destroy_now(GameObject& root) {
  ++tree_version_;
  std::vector<GameObject*> tree;
  collect_tree(root, tree);
  std::vector<SlotId> object_ids;
  // Ids, not pointers, are carried across the callbacks, since one of them may free objects of
  // this tree.
  for (GameObject* o : tree) object_ids.push_back(o->id_);
  // Disabled, then destroyed, object by object from the root down.
  for (const SlotId& oid : object_ids) {
    GameObject* o = object(oid);
    if (o == nullptr) continue;
    o->destroying_ = true;
    const std::vector<SlotId> ids = o->components_;
    for (const SlotId& id : ids) {
      Component* c = component(id);
      if (c == nullptr) continue;
      c->destroying_ = true;
      run_disable(*c);
      // A component that never woke is not told of its end.
      if (c->awoken_) c->on_destroy();
    }
  }
  if (GameObject* p = root.parent_.get()) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root.ref()), siblings.end());
  }
  for (const SlotId& oid : object_ids) {
    GameObject* o = object(oid);
    if (o == nullptr) continue;
    // `free_component` doesn't touch this list, so it can be walked directly.
    for (const SlotId& id : o->components_) free_component(id);
    ObjectSlot& slot = objects_[oid.index];
    // Cleared before the object goes, so its id no longer resolves while its destructor runs.
    slot.generation = 0;
    slot.object.reset();
    free_objects_.push_back(oid.index);
    --live_objects_;
  }
}

void World::free_component(SlotId id) {
  Component* c = component(id);
  if (c == nullptr) return;
  // Routines and delayed calls know their owner only by id, so they end here. Their entries are
  // just emptied or marked; `run_routines` and `run_invokes` sweep them later.
  stop_routines(id, {}, true);
  cancel_invokes(id, {}, true);
  ComponentSlot& slot = components_[id.index];
  slot.generation = 0;
  slot.component.reset();
  free_components_.push_back(id.index);
  ++tree_version_;
  // Tells `flush_destroyed` that the update and start lists may hold dead ids.
  freed_components_ = true;
}

void World::flush_destroyed() {
  // Destruction may queue more; keep going until the queues are empty. Each batch is taken out
  // of its queue and its storage handed back after, so queues keep their room.
  std::vector<SlotId> comps;
  std::vector<ObjectRef> objects;
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    // Within a round, single components go before whole objects.
    comps.swap(component_destroy_queue_);
    for (const SlotId& id : comps) {
      Component* c = component(id);
      // The callbacks of an earlier entry may have freed this one already.
      if (c == nullptr) continue;
      run_disable(*c);
      if (c->awoken_) c->on_destroy();
      // The object lives on, so the id must leave its list; `destroy_now` has no need of this
      // because the object goes as well.
      if (GameObject* o = c->object_.get()) {
        auto& list = o->components_;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
      }
      free_component(id);
    }
    comps.clear();
    // The emptied buffer goes back only if the callbacks queued nothing new; otherwise the new
    // entries stay in place for the next round.
    if (component_destroy_queue_.empty()) component_destroy_queue_.swap(comps);
    objects.swap(destroy_queue_);
    for (const ObjectRef& ref : objects)
      if (GameObject* o = ref.get()) destroy_now(*o);
    objects.clear();
    if (destroy_queue_.empty()) destroy_queue_.swap(objects);
  }
  // The lists are swept only after a frame that freed components.
  if (!freed_components_) return;
  freed_components_ = false;
  // The passes skip dead ids anyway, so one sweep per flush is enough and `free_component` needn't
  // search these lists.
  auto dead = [this](const SlotId& id) { return component(id) == nullptr; };
  std::erase_if(updaters_, [&dead](const Updater& u) { return dead(u.id); });
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), dead),
                       pending_start_.end());
}

void World::unload_scene(SceneId scene) {
  for (const ObjectRef& root : roots(scene)) destroy(root);
  // Flushes at once, so the old scene's last callbacks have run before `SceneManager::load`
  // activates the new one. Whatever else was queued goes with it.
  flush_destroyed();
}

void World::dont_destroy_on_load(ObjectRef ref) {
  GameObject* o = ref.get();
  if (o == nullptr) return;
  if (o->parent_) {
    Log::warning(fmt::format("'{}' is kept across scene loads only as a root object", o->name_));
    return;
  }
  std::vector<GameObject*> tree;
  collect_tree(*o, tree);
  // `SceneManager::load` unloads only the scenes it has listed, so a tree under this number is
  // left standing.
  for (GameObject* t : tree) t->scene_ = kPersistentScene;
  ++tree_version_;
}

// ---- Finding ----------------------------------------------------------------------------

ObjectRef World::find_with_tag(std::string_view tag) const {
  // Walks in slot order. Slots are reused, so the first match is not necessarily the oldest
  // object.
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (o != nullptr && o->active_in_hierarchy_ && !o->destroying_ && o->tag_ == tag)
      return o->ref();
  }
  return {};
}

std::vector<ObjectRef> World::find_all_with_tag(std::string_view tag) const {
  std::vector<ObjectRef> found;
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (o != nullptr && o->active_in_hierarchy_ && !o->destroying_ && o->tag_ == tag)
      found.push_back(o->ref());
  }
  return found;
}

std::vector<ObjectRef> World::roots(SceneId scene) const {
  std::vector<ObjectRef> found;
  roots(scene, found);
  return found;
}

// Refills `found`, so a caller can keep its buffer between calls. Inactive roots and those already
// queued for destruction are included.
void World::roots(SceneId scene, std::vector<ObjectRef>& found) const {
  found.clear();
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (o != nullptr && o->scene_ == scene && !o->parent_) found.push_back(o->ref());
  }
}

ObjectRef World::find(std::string_view path) const {
  // "HUD/Cash" splits into the root name "HUD" and the rest "Cash" for `find_child`. Without a
  // slash, `substr` takes the whole path as the head.
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& slot : objects_) {
    const GameObject* o = slot.object.get();
    if (o == nullptr || o->parent_ || !loaded_scene(o->scene_) || o->destroying_) continue;
    if (!o->active_in_hierarchy_ || o->name_ != head) continue;
    if (slash == std::string_view::npos) return o->ref();
    // When this root has no such child, the search goes on to other roots of the same name.
    if (ObjectRef child = o->find_child(path.substr(slash + 1))) return child;
  }
  return {};
}

// ---- Copies -----------------------------------------------------------------------------

ObjectRef World::instantiate(ObjectRef original, const glm::vec3& position,
                             const glm::quat& rotation) {
  GameObject* source = original.get();
  if (source == nullptr) {
    Log::error("instantiate: the original object does not exist");
    return {};
  }
  GameObject& copy = clone_tree(*this, *source, active_scene_);
  // Placed before `activate_tree`, so awake and on_enable already see the final position.
  copy.set_position_and_rotation(position, rotation);
  activate_tree(copy);
  return copy.ref();
}

ObjectRef World::instantiate(ObjectRef original) {
  GameObject* source = original.get();
  // Passes the empty reference on, so the other overload logs the error and returns null.
  if (source == nullptr) return instantiate(original, {}, {});
  // A template keeps its placement as its local one: it has no parent.
  return instantiate(original, source->local_position(), source->local_rotation());
}

ObjectRef World::instantiate(const Prefab& prefab, const glm::vec3& position,
                             const glm::quat& rotation) {
  return instantiate(prefab.root, position, rotation);
}

ObjectRef World::instantiate(const Prefab& prefab) {
  return instantiate(prefab.root);
}

// ---- The frame --------------------------------------------------------------------------

void World::add_hook(FrameHook* hook) {
  // The upper bound lies behind hooks of equal order, so equals run in the order they were added.
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), hook,
                             [](FrameHook* a, FrameHook* b) { return a->order() < b->order(); });
  hooks_.insert(at, hook);
}

void World::remove_hook(FrameHook* hook) {
  hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
  // A pass may be walking its copy right now. Blanking the entry keeps the walk's indexes right
  // and stops a removed hook from being called.
  std::replace(running_hooks_.begin(), running_hooks_.end(), hook,
               static_cast<FrameHook*>(nullptr));
}

void World::run_start_pass() {
  // Components that become ready during this pass start next frame. The two lists trade
  // buffers, so neither is made anew each frame.
  std::vector<SlotId> pending = std::move(spare_start_);
  pending.clear();
  pending.swap(pending_start_);
  for (const SlotId& id : pending) {
    Component* c = component(id);
    if (c == nullptr || c->started_ || c->destroying_) continue;
    if (!c->live_enabled_) continue;  // waits until it is enabled again
    c->started_ = true;
    // Joined before the start call, and the start pass comes before the update pass, so the first
    // update follows in the same frame.
    if (c->in_update_pass_) join_update_pass(*c);
    c->start();
  }
  pending.clear();
  spare_start_ = std::move(pending);
}

void World::list_updater(Component& c) {
  // `in_update_pass_` means that a turn is held. The component enters `updaters_` only once it has
  // started.
  if (c.in_update_pass_ || c.destroying_ || !c.type().has_update) return;
  c.in_update_pass_ = true;
  // Turns only grow, so one that comes back after dropping out goes to the end.
  c.update_turn_ = next_update_turn_++;
  if (c.started_) updaters_.push_back({c.update_turn_, c.id_});
}

void World::join_update_pass(Component& c) {
  // Most join at the end (the latest listed); one listed long ago and started late goes back
  // to its turn, so the pass runs in the same order as if it had been there all along.
  auto later = [](std::uint64_t turn, const Updater& u) { return turn < u.turn; };
  // With turns 3, 5 and 9 listed, a component of turn 7 goes in just before the 9.
  const auto at = std::upper_bound(updaters_.begin(), updaters_.end(), c.update_turn_, later);
  updaters_.insert(at, {c.update_turn_, c.id_});
}

void World::run_update_pass() {
  // Components added during the pass act from the next frame.
  const std::size_t count = updaters_.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = component(updaters_[i].id);
    if (c == nullptr) continue;
    if (!c->updates_each_frame_) {
      // Out of the pass until it asks to come back (listed anew at the end then).
      c->in_update_pass_ = false;
      // Blanked and not erased, so the entries behind it keep their indexes and `count` still
      // holds; the sweep below removes it.
      updaters_[i].id = SlotId{};
      dropped = true;
      continue;
    }
    // A disabled component keeps its entry and its turn for when it is enabled again.
    if (!c->live_enabled_ || c->destroying_) continue;
    c->update();
  }
  if (dropped) std::erase_if(updaters_, [](const Updater& u) { return u.id.null(); });
}

template <class Call>
void World::run_hooks(Call call) {
  // A hook may add or remove hooks (the first collider makes the physics hook): walk a copy,
  // skip the removed ones, and let new ones wait for the next frame.
  running_hooks_.assign(hooks_.begin(), hooks_.end());
  for (std::size_t i = 0; i < running_hooks_.size(); ++i)
    if (FrameHook* hook = running_hooks_[i]) call(*hook, *this);
  running_hooks_.clear();
}

void World::tick(double dt) {
  // Frame and time move on first, so everything run in this tick sees the new values.
  ++frame_;
  delta_ = dt;
  time_ += dt;
  // Outside services hand over their callbacks on the main thread, once a frame.
  dispatch_outside_services(dt);
  run_hooks([dt](FrameHook& hook, World& world) { hook.before_update(world, dt); });
  run_start_pass();
  run_update_pass();
  run_routines();
  run_invokes();
  run_hooks([](FrameHook& hook, World& world) { hook.after_update(world); });
  // What was destroyed during the passes normally lasts until here, after the last hook has run.
  flush_destroyed();
  // Comes after the passes because a load unloads the old scenes at once, and no pass is then
  // walking their objects.
  scenes_->complete_pending_load();
  // The frame's commits reach lasting storage together.
  flush_durable_sync();
}

// ---- Routines ---------------------------------------------------------------------------

std::uint32_t World::intern(std::string_view name) {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<std::uint32_t>(i);
  // A name's number is its index, and names are only ever added, so numbers stored in entries stay
  // right.
  names_.emplace_back(name);
  return static_cast<std::uint32_t>(names_.size() - 1);
}

// Looks up without adding, so stopping or asking about an unused name doesn't grow the table.
std::optional<std::uint32_t> World::interned(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<std::uint32_t>(i);
  return std::nullopt;
}

void World::start_routine(Component& owner, Routine routine, std::string_view name) {
  if (!owner.game_object().active_in_hierarchy_) {
    Log::warning(
        fmt::format("routine '{}' not started: '{}' is inactive", name, owner.game_object().name_));
    return;
  }
  // From here the entry owns the coroutine, which has to be destroyed by hand once it is done or
  // stopped.
  Routine::Handle h = routine.release();
  if (!h) return;
  routines_.push_back(RoutineEntry{h, owner.id_, intern(name), 0.0, 0, false, false});
  // Like the engines: a routine runs at once up to its first wait.
  resume(routines_.back());
}

void World::resume(RoutineEntry& entry) {
  Routine::Handle h = entry.handle;
  // Tells `stop_routines` that this coroutine is executing and may only be marked; the check after
  // the resume then destroys it.
  entry.running = true;
  const std::size_t index = static_cast<std::size_t>(&entry - routines_.data());
  h.resume();
  // The vector may have grown while the routine ran.
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (h.done() || e.stopped) {
    h.destroy();
    e.handle = {};
    return;
  }
  const RoutineWait wait = h.promise().wait;
  // Frame 0 marks a timed wait: 2 seconds begun at time 3 are due at 5. Other waits last until the
  // next frame, so a routine started in an update isn't resumed by the same tick.
  if (wait.kind == RoutineWait::Kind::seconds) {
    e.resume_at = time_ + wait.seconds;
    e.resume_frame = 0;
  } else {
    e.resume_at = 0.0;
    e.resume_frame = frame_ + 1;
  }
}

void World::run_routines() {
  // Routines started during the pass lie beyond this count and have already run to their first
  // wait.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle || e.stopped) continue;
    // With the slack, a wait due at 1.0 is ready at time 0.9999999 and doesn't slip by a frame.
    const bool ready =
        e.resume_frame != 0 ? frame_ >= e.resume_frame : time_ + kTimeEpsilon >= e.resume_at;
    if (ready) resume(e);
  }
  for (RoutineEntry& e : routines_)
    if (e.handle && e.stopped && !e.running) {
      e.handle.destroy();
      e.handle = {};
    }
  // Entries are erased only after the pass, since the loop and `resume` find them by index.
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle && !e.running; });
}

void World::stop_routines(SlotId owner, std::string_view name, bool all) {
  const std::optional<std::uint32_t> id = interned(name);
  // A name that was never interned can't belong to a routine. With `all` set, the name plays no
  // part.
  if (!all && !id) return;
  for (RoutineEntry& e : routines_) {
    if (!(e.owner == owner) || !e.handle) continue;
    if (all || e.name == *id) {
      e.stopped = true;
      // A routine that stops itself, directly or through a call it makes, is still executing and
      // can't be destroyed yet.
      if (!e.running) {
        e.handle.destroy();
        e.handle = {};
      }
    }
  }
}

// ---- Delayed calls ----------------------------------------------------------------------

void World::add_invoke(Component& owner, std::string_view method, double delay, double rate) {
  invokes_.push_back(InvokeEntry{owner.id_, intern(method), time_ + delay, rate, false});
}

void World::run_invokes() {
  // Calls added by the methods run here wait for the next frame, even with no delay.
  const std::size_t count = invokes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || time_ + kTimeEpsilon < invokes_[i].due) continue;
    const SlotId owner = invokes_[i].owner;
    // Names are never moved once made, so the view outlives calls that add more.
    const std::string_view method = names_[invokes_[i].method];
    // Settled before the method runs, so it can cancel or add calls freely. A negative rate means
    // once. A repeat counts from its due time, not from now: due at 1.0 with rate 0.5 and run at
    // 1.1, it is next due at 1.5. Rate 0 runs every frame.
    if (invokes_[i].rate < 0.0)
      invokes_[i].cancelled = true;
    else
      invokes_[i].due += invokes_[i].rate;
    Component* c = component(owner);
    // Only a destroyed owner is passed over; a disabled component or an inactive object still gets
    // its delayed calls.
    if (c == nullptr || c->destroying_) continue;
    if (!c->call_method(method))
      Log::error(fmt::format("delayed call: '{}' has no method '{}'", c->type_name(), method));
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::cancel_invokes(SlotId owner, std::string_view method, bool all) {
  const std::optional<std::uint32_t> id = interned(method);
  if (!all && !id) return;
  // Marks without erasing, because the caller may be a method that `run_invokes` is in the middle
  // of calling.
  for (InvokeEntry& e : invokes_)
    if (e.owner == owner && (all || e.method == *id)) e.cancelled = true;
}

bool World::has_invoke(SlotId owner, std::string_view method) const {
  const std::optional<std::uint32_t> id = interned(method);
  // An empty `method` asks whether the owner has any delayed call at all.
  if (!method.empty() && !id) return false;
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    // A one-time call is already marked cancelled while its method runs, so it doesn't count
    // itself as waiting.
    return !e.cancelled && e.owner == owner && (method.empty() || e.method == *id);
  });
}

}  // namespace sk
