#pragma once
// The runtime that owns the frame loop, the objects and components of every loaded scene,
// time, routines, delayed calls and the services the game reaches.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/component_type.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/scene_manager.h"
#include "platform/services/random.h"
#include "platform/store/store.h"

namespace sk {

class SceneManager;

/// Scenes the world keeps apart: the persistent one survives every scene load; templates live
/// outside every scene and never run.
inline constexpr SceneId kPersistentScene = 1;
inline constexpr SceneId kTemplateScene = 2;
inline constexpr SceneId kFirstLoadedScene = 3;

/// A hook the world calls at a fixed point of each frame (physics, input, UI).
class FrameHook {
 public:
  virtual ~FrameHook() = default;
  /// Hooks run in rising order: input (0) before physics (10) before the rest (100).
  virtual int order() const { return 100; }
  virtual void before_update(World& /*world*/, double /*dt*/) {}
  virtual void after_update(World& /*world*/) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world handles resolve through (the most recently made one that still lives).
  static World* current();

  // ---- Objects -------------------------------------------------------------------------
  /// A new active root object in `scene` (default: the active scene).
  GameObject& create_object(std::string name, SceneId scene = 0);
  /// Marks `object` and its children for destruction at the end of the frame.
  void destroy(ObjectRef object);
  void destroy(Component& component);
  /// Keeps a root object alive across scene loads.
  void dont_destroy_on_load(ObjectRef object);
  /// First active object with `tag` in a loaded scene, or null.
  ObjectRef find_with_tag(std::string_view tag) const;
  std::vector<ObjectRef> find_all_with_tag(std::string_view tag) const;
  /// First active root-level object named `name` in a loaded scene, then by path from it.
  ObjectRef find(std::string_view path) const;
  /// Root objects of `scene`.
  std::vector<ObjectRef> roots(SceneId scene) const;
  /// The same into `found` (cleared first), keeping its capacity.
  void roots(SceneId scene, std::vector<ObjectRef>& found) const;

  /// A copy of the tree under `original` (a template or a scene object) at `position` and
  /// `rotation`, in the active scene. References inside the tree point into the copy.
  ObjectRef instantiate(ObjectRef original, const glm::vec3& position, const glm::quat& rotation);
  /// A copy at the original's own placement.
  ObjectRef instantiate(ObjectRef original);
  ObjectRef instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
  ObjectRef instantiate(const Prefab& prefab);

  GameObject* object(SlotId id) const;
  Component* component(SlotId id) const;

  template <class T, class... Args>
  T& add_component(GameObject& object, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(object, std::move(owned), component_type_of<T>());
    return component;
  }
  /// Adds a component made by type (scene files, copies).
  Component& add_component(GameObject& object, const ComponentType& type);

  ComponentRegistry& registry() { return registry_; }
  const ComponentRegistry& registry() const { return registry_; }

  // ---- Scenes --------------------------------------------------------------------------
  SceneId active_scene() const { return active_scene_; }
  SceneId new_scene_id() { return next_scene_++; }
  void set_active_scene(SceneId scene) {
    active_scene_ = scene;
    ++tree_version_;
  }
  /// Destroys every object of `scene` at once (used by replace-mode scene loads).
  void unload_scene(SceneId scene);
  SceneManager& scenes() { return *scenes_; }

  /// Moves a tree that has not run yet (built in the template scene) into `scene`.
  void move_to_scene(GameObject& root, SceneId scene);
  /// Frees at once a tree that never ran (a staged file that failed to load).
  void discard_unrun(GameObject& root);

  /// Runs awake and on_enable for a tree that was built without callbacks (scene loading,
  /// copies). Start follows before the objects' first frame.
  void activate_tree(GameObject& root);

  // ---- Time and the frame --------------------------------------------------------------
  /// One frame of `dt` game seconds. Order:
  ///   1. time advances; 2. outside services' callbacks, then hooks before update (input,
  ///   fixed-step physics, contacts);
  ///   3. start for components that have not started; 4. update; 5. routines, then delayed
  ///   calls; 6. hooks after update; 7. destroy flush; 8. a pending scene load completes;
  ///   9. the frame's commits go to lasting storage (`flush_durable_sync`).
  void tick(double dt);
  double time() const { return time_; }
  float delta_time() const { return static_cast<float>(delta_); }
  std::uint64_t frame_count() const { return frame_; }
  void add_hook(FrameHook* hook);
  void remove_hook(FrameHook* hook);

  // ---- Services ------------------------------------------------------------------------
  Store& store() { return *store_; }
  /// Uses `store` (not owned) from now on.
  void set_store(Store* store) { store_ = store; }
  Random& random() { return random_; }

  /// A service a runtime module adds to the world (physics, input, save game), one per type.
  template <class T>
  T* service() const {
    for (const auto& s : services_)
      if (s->key == &service_key<T>) return static_cast<Holder<T>*>(s.get())->value.get();
    return nullptr;
  }
  template <class T>
  T& set_service(std::unique_ptr<T> value) {
    T& ref = *value;
    services_.push_back(std::make_unique<Holder<T>>(std::move(value)));
    return ref;
  }

  // ---- Routines and delayed calls (used through Component) -------------------------------
  void start_routine(Component& owner, Routine routine, std::string_view name);
  void stop_routines(SlotId owner, std::string_view name, bool all);
  void add_invoke(Component& owner, std::string_view method, double delay, double rate);
  void cancel_invokes(SlotId owner, std::string_view method, bool all);
  bool has_invoke(SlotId owner, std::string_view method) const;

  // ---- Lifecycle (used through GameObject / Component) -----------------------------------
  void set_object_active(GameObject& object, bool active);
  void set_component_enabled(Component& component, bool enabled);
  /// Puts a component with a per-frame callback back in the update pass.
  void list_updater(Component& component);
  void set_parent(GameObject& child, ObjectRef parent, bool keep_world);

  std::size_t object_count() const { return live_objects_; }
  /// Changes whenever an object or component comes or goes, a parent changes, a tree moves to
  /// another scene or another scene becomes the active one: a list drawn from the scenes' trees
  /// (the on-screen controls, in drawing order) stays right while it holds.
  std::uint64_t tree_version() const { return tree_version_; }

  // ---- Placement changes (colliders and bodies follow their objects through them) --------
  /// Adds or drops one watcher of `object`'s world placement. A watched object whose placement
  /// changes, by a move of its own or of a parent, is listed once until the list is taken.
  void watch_placement(GameObject& object, bool watch);
  /// The watched objects moved since the last call, each once, into `out` (cleared first; its
  /// storage is reused).
  void take_moved_placements(std::vector<ObjectRef>& out);
  /// `object`'s local placement changed (GameObject calls it).
  void placement_changed(GameObject& object);
  /// Puts `object` where its physics body already is: its watched children are listed as
  /// moved, the object itself only if something else moved it since the list was taken.
  void place_as_physics_has_it(GameObject& object, const glm::vec3& position,
                               const glm::quat& rotation);

  // ---- Quitting --------------------------------------------------------------------------
  /// The game asks to quit (the menu's exit). Front ends end the run after the frame; headless
  /// the request is only recorded.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // ---- Install faults --------------------------------------------------------------------
  /// Shipped content (a scene, template, material or action asset) could not be read: an
  /// install fault, not play. `message` names the file, the place and the reason; the first
  /// report is kept. Front ends stop the start with it and a non-zero exit.
  void report_content_fault(std::string message) {
    if (!content_fault_) content_fault_ = std::move(message);
  }
  const std::optional<std::string>& content_fault() const { return content_fault_; }

 private:
  struct ObjectSlot {
    std::uint32_t generation = 0;
    std::unique_ptr<GameObject> object;
  };
  struct ComponentSlot {
    std::uint32_t generation = 0;
    std::unique_ptr<Component> component;
  };
  struct RoutineEntry {
    Routine::Handle handle;
    SlotId owner;
    std::uint32_t name = 0;  // in names_
    double resume_at = 0.0;
    std::uint64_t resume_frame = 0;
    bool stopped = false;
    bool running = false;
  };
  struct InvokeEntry {
    SlotId owner;
    std::uint32_t method = 0;  // in names_
    double due = 0.0;
    double rate = -1.0;  // negative: once
    bool cancelled = false;
  };

  void attach(GameObject& object, std::unique_ptr<Component> owned, const ComponentType& type);
  /// The number of a routine or method name, made on first sight; after that no name costs an
  /// allocation.
  std::uint32_t intern(std::string_view name);
  std::optional<std::uint32_t> interned(std::string_view name) const;
  void collect_tree(GameObject& root, std::vector<GameObject*>& out);
  void refresh_hierarchy_activation(GameObject& root);
  void run_awake_and_enable(Component& c);
  void run_disable(Component& c);
  void run_start_pass();
  void run_update_pass();
  void run_routines();
  void run_invokes();
  void resume(RoutineEntry& entry);
  void flush_destroyed();
  template <class Call>
  void run_hooks(Call call);
  void destroy_now(GameObject& object);
  void free_component(SlotId id);
  SlotId new_object_slot(std::unique_ptr<GameObject> object);
  bool loaded_scene(SceneId scene) const { return scene != kTemplateScene; }

  // One address per service type: the lookups of every frame compare it, not type names.
  template <class T>
  static constexpr char service_key = 0;
  struct AnyService {
    explicit AnyService(const void* k) : key(k) {}
    virtual ~AnyService() = default;
    const void* key;
  };
  template <class T>
  struct Holder : AnyService {
    explicit Holder(std::unique_ptr<T> v) : AnyService(&service_key<T>), value(std::move(v)) {}
    std::unique_ptr<T> value;
  };

  World* previous_current_ = nullptr;
  std::vector<std::unique_ptr<AnyService>> services_;
  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> free_objects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> free_components_;
  std::size_t live_objects_ = 0;
  bool freed_components_ = false;  // since the lists of live components were last swept

  // The started components with a per-frame callback, in the order they were listed; a listed
  // one joins when it starts, at its turn, so the pass never walks what has not started.
  struct Updater {
    std::uint64_t turn = 0;
    SlotId id;
  };
  std::vector<Updater> updaters_;
  std::uint64_t next_update_turn_ = 0;
  void join_update_pass(Component& component);
  std::vector<SlotId> pending_start_;  // awoken components still to start
  std::vector<SlotId> spare_start_;    // the start pass's other buffer, kept between frames
  std::vector<ObjectRef> destroy_queue_;
  std::vector<SlotId> component_destroy_queue_;
  std::vector<RoutineEntry> routines_;
  std::deque<std::string> names_;  // routine and method names; a deque keeps them in place
  std::vector<InvokeEntry> invokes_;
  std::vector<FrameHook*> hooks_;
  std::vector<FrameHook*> running_hooks_;    // the hooks of the pass under way
  std::vector<ObjectRef> moved_placements_;  // watched objects moved since last taken
  // Lists of an activation change, one set per level of changes made from its callbacks.
  struct ActivationScratch {
    // Room for a shop's larger trees from the start: a panel shown for the first time in a
    // frame then allocates nothing.
    static constexpr std::size_t kRoom = 64;
    ActivationScratch() {
      tree.reserve(kRoom);
      changed.reserve(kRoom);
      ids.reserve(kRoom);
    }
    std::vector<GameObject*> tree;
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<SlotId> ids;
  };
  std::vector<std::unique_ptr<ActivationScratch>> activation_scratch_;
  std::size_t activation_depth_ = 0;

  ComponentRegistry registry_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Store> default_store_;
  Store* store_ = nullptr;
  Random random_;

  SceneId active_scene_ = kFirstLoadedScene;
  SceneId next_scene_ = kFirstLoadedScene + 1;
  double time_ = 0.0;
  double delta_ = 0.0;
  std::uint64_t frame_ = 0;
  std::uint64_t tree_version_ = 0;
  bool quit_requested_ = false;
  std::optional<std::string> content_fault_;
};

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
  return world_->add_component<T>(*this, std::forward<Args>(args)...);
}

template <class T>
T* GameObject::get_component_in_children() const {
  if (!active_in_hierarchy_) return nullptr;
  if (T* c = get_component<T>()) return c;
  for (const ObjectRef& child : children_)
    if (GameObject* o = child.get())
      if (T* c = o->get_component_in_children<T>()) return c;
  return nullptr;
}

}  // namespace sk
