#pragma once
// What the world knows of each component class: its scene name, how to make one, and which
// callbacks it overrides (a component without a per-frame callback is never visited).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace sk {

class Component;

/// A fresh dense index for a component class, from zero up.
std::uint32_t next_component_type_index();

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;  // null for classes not made by name
  bool has_update = false;
  /// Its own number, which component lookups index their tables by.
  std::uint32_t index = next_component_type_index();
};

template <class T>
constexpr bool overrides_update() {
  return !std::is_same_v<decltype(&T::update), decltype(&Component::update)>;
}

/// The one description of `T`, built on first use.
template <class T>
const ComponentType& component_type_of() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = T::kTypeName;
    if constexpr (std::is_default_constructible_v<T>)
      t.make = [] { return std::unique_ptr<Component>(new T()); };
    t.has_update = overrides_update<T>();
    return t;
  }();
  return type;
}

/// Component classes that scene and template files may name.
class ComponentRegistry {
 public:
  template <class T>
  void add() {
    const ComponentType& type = component_type_of<T>();
    types_[type.name] = &type;
  }
  const ComponentType* find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, const ComponentType*, std::less<>> types_;
};

}  // namespace sk
