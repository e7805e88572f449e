#pragma once
// Generational handles: the only way game code holds anything that can be destroyed.
#include <cassert>
#include <cstdint>
#include <functional>

namespace sk {

class GameObject;
class Component;
class World;

/// Slot index and generation. Zero generation is the null handle. Generations come from one
/// process-wide counter, so a handle kept from an earlier world never resolves in a later one.
struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool null() const { return generation == 0; }
  constexpr bool operator==(const SlotId&) const = default;
};

std::uint32_t next_generation();

/// Resolves through the current world; defined in world.cpp.
GameObject* resolve_object(SlotId id);
Component* resolve_component(SlotId id);

/// A reference to a game object. Tests false once the object is gone.
class ObjectRef {
 public:
  constexpr ObjectRef() = default;
  constexpr explicit ObjectRef(SlotId id) : id_(id) {}

  GameObject* get() const { return id_.null() ? nullptr : resolve_object(id_); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const {
    GameObject* object = get();
    assert(object != nullptr && "ObjectRef used after its object was destroyed or never set");
    return object;
  }
  GameObject& operator*() const { return *operator->(); }

  SlotId id() const { return id_; }
  bool operator==(const ObjectRef& other) const { return id_ == other.id_; }

 private:
  SlotId id_;
};

/// A typed reference to a component. Tests false once the component or its object is gone.
template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr explicit Ref(SlotId id) : id_(id) {}
  Ref(const T* component);  // defined in component.h

  T* get() const {
    if (id_.null()) return nullptr;
    return dynamic_cast<T*>(resolve_component(id_));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* component = get();
    assert(component != nullptr && "Ref used after its component was destroyed or never set");
    return component;
  }
  T& operator*() const { return *operator->(); }

  SlotId id() const { return id_; }
  void reset() { id_ = {}; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return id_ == other.id();
  }

 private:
  SlotId id_;
};

}  // namespace sk

template <>
struct std::hash<sk::SlotId> {
  std::size_t operator()(const sk::SlotId& id) const noexcept {
    return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
  }
};
