#pragma once
// Base of every behaviour attached to a game object.
#include <string>
#include <string_view>

#include "platform/runtime/fields.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace sk {

class GameObject;
class World;
struct ComponentType;

/// A behaviour on a game object. The world calls, in this order over a component's life:
///   awake (once, when first in an active object), on_enable (each activation),
///   start (once, before its first frame, only while enabled), update (each frame),
///   on_disable, on_destroy. Trigger contacts arrive through on_trigger_enter / _exit.
/// Each concrete class declares `static constexpr const char* kTypeName` (its scene name) and
/// its scene-set fields and methods once, in `visit`.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(GameObject& /*other*/) {}
  virtual void on_trigger_exit(GameObject& /*other*/) {}
  /// Its object moved to another layer (colliders follow it).
  virtual void on_layer_changed() {}
  /// Declares the scene-set fields and the methods scene data may call.
  virtual void visit(FieldVisitor& /*v*/) {}

  GameObject& game_object() const;
  ObjectRef object() const { return object_; }
  SlotId id() const { return id_; }
  World& world() const { return *world_; }
  const ComponentType& type() const { return *type_; }
  std::string_view type_name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  /// A component with a per-frame callback may leave the frame's update pass while it has
  /// nothing to do, and come back when it has (Godot's set_process); on by default. Back on
  /// before the update pass of a frame, it updates in that frame.
  bool updates_each_frame() const { return updates_each_frame_; }
  void set_updates_each_frame(bool on);
  /// Enabled and on an object active in the hierarchy.
  bool is_active_and_enabled() const;

  // Timed routines, owned by this component. They stop when its object is deactivated.
  void start_routine(Routine routine, std::string_view name = {});
  void stop_routine(std::string_view name);
  void stop_all_routines();

  // Delayed calls of a method named in `visit`; they keep running while the object is inactive.
  void invoke(std::string_view method, float delay);
  void invoke_repeating(std::string_view method, float delay, float rate);
  void cancel_invoke(std::string_view method);
  void cancel_invoke();
  bool is_invoking(std::string_view method) const;

  /// Calls the method named `name` in `visit`; false when there is none.
  bool call_method(std::string_view name, const MethodArg& arg = {});
  /// Whether `visit` names a method `name`.
  bool has_method(std::string_view name);

 private:
  friend class World;
  friend void* cached_component_cast(Component*, ComponentCastCache&, void* (*)(Component*));
  World* world_ = nullptr;
  const ComponentType* type_ = nullptr;
  ObjectRef object_;
  SlotId id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_enabled_ = false;  // on_enable ran without a matching on_disable
  bool destroying_ = false;
  bool updates_each_frame_ = true;
  bool in_update_pass_ = false;    // listed among the world's updaters
  std::uint64_t update_turn_ = 0;  // its place in the update pass, from when it was listed
};

template <class T>
Ref<T>::Ref(const T* component) : id_(component != nullptr ? component->id() : SlotId{}) {}

}  // namespace sk
