#pragma once
// Generational handles: the only way game code holds anything that can be destroyed.
#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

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

/// A slot's hash, `Hash` bits wide. Index and generation are mixed as one 64-bit number before
/// it is cut down, so slots that differ only in their generation, or only in high bits, hash
/// apart where size_t has 32 bits (a phone's browser, 32-bit ARM) as well as 64.
template <class Hash = std::size_t>
constexpr Hash slot_hash(SlotId id) {
  static_assert(std::is_unsigned_v<Hash>);
  std::uint64_t x = (std::uint64_t{id.generation} << 32) | id.index;
  // splitmix64's finaliser: every bit of the input reaches every bit of the low half.
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return static_cast<Hash>(x);
}

/// Resolves through the current world; defined in world.cpp.
GameObject* resolve_object(SlotId id);
Component* resolve_component(SlotId id);

/// What one target class of a component lookup learnt about each component class: whether it
/// is one, and where in it the target part sits. Filled on first sight with a dynamic_cast, so a
/// lookup afterwards costs one table read.
struct ComponentCastCache {
  std::vector<std::int32_t> offsets;  // by component class index
};
/// `component` as the class of `cache` (through `cast` the first time), or null.
void* cached_component_cast(Component* component, ComponentCastCache& cache,
                            void* (*cast)(Component*));
/// The component of `id` in the current world as the class of `cache`, or null.
void* resolve_component_as(SlotId id, ComponentCastCache& cache, void* (*cast)(Component*));

namespace detail {
template <class T>
inline ComponentCastCache cast_cache;
template <class T>
void* dynamic_component_cast(Component* component) {
  return dynamic_cast<T*>(component);
}
}  // namespace detail

/// `component` as a `T` (its class or a base of it), or null.
template <class T>
T* component_cast(Component* component) {
  return static_cast<T*>(
      cached_component_cast(component, detail::cast_cache<T>, &detail::dynamic_component_cast<T>));
}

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
    return static_cast<T*>(
        resolve_component_as(id_, detail::cast_cache<T>, &detail::dynamic_component_cast<T>));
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
  std::size_t operator()(const sk::SlotId& id) const noexcept { return sk::slot_hash(id); }
};
