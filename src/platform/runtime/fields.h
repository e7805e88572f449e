#pragma once
// One declaration of a component's scene-set fields and bindable methods. The same visitor
// serves scene and template files, template copies and save snapshots.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/motion/animation_curve.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/material.h"

namespace sk {

/// RGBA colour, 0..1 per channel.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

/// A template (prefab): an object tree outside the scene that copies are made of.
struct Prefab {
  ObjectRef root;
  std::string name;  // the template's file name, kept for snapshots and messages
  explicit operator bool() const { return static_cast<bool>(root); }
};

/// A reference field to a component of some type, type-erased.
struct ComponentRefField {
  SlotId* id;
  bool (*accepts)(Component*);  // whether a component is of the field's type
  const char* type_name;        // the field's type, for messages
};

/// A call bound in a scene file (a button's click, a slider's change): target object,
/// component type, method name and an optional fixed argument. The component
/// `kObjectCallComponent` stands for the object itself: its one method `kSetActiveMethod`
/// shows (true) or hides (false) the target.
inline constexpr const char* kObjectCallComponent = "GameObject";
inline constexpr const char* kSetActiveMethod = "SetActive";
struct PersistentCall {
  ObjectRef target;
  std::string component;
  std::string method;
  std::variant<std::monostate, int, float, bool, std::string> argument;
};

struct ListField;

/// One field of a component, by reference.
using FieldRef = std::variant<bool*, int*, float*, std::string*, glm::vec2*, glm::vec3*, Color*,
                              ObjectRef*, ComponentRefField, Prefab*, MaterialRef*,
                              std::vector<PersistentCall>*, AnimationCurve*, ListField>;

/// A list field: element access without knowing the element type.
struct ListField {
  std::function<std::size_t()> size;
  std::function<void(std::size_t)> resize;
  std::function<FieldRef(std::size_t)> element;
};

/// Argument given to a bound method.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

/// A method that scene data and delayed calls can name.
struct MethodRef {
  std::function<void(const MethodArg&)> call;
  bool takes_argument = false;
};

template <class T>
FieldRef field_ref(T& value);

/// Walks a component's fields and methods. Components implement `visit(FieldVisitor&)`:
///   v("cash_text", cash_text);
///   v.method("end_guide", [this] { end_guide(); });
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(std::string_view name, T& value) {
    if (wants_fields()) visit_field(name, field_ref(value));
  }
  /// `fn` is kept as it is (a lambda of `this` fits in the call without an allocation).
  template <class F>
  void method(std::string_view name, F&& fn) {
    if (!wants_method(name)) return;
    visit_method(name, MethodRef{[fn = std::forward<F>(fn)](const MethodArg&) { fn(); }, false});
  }
  template <class A, class F>
  void method_with(std::string_view name, F&& fn) {
    if (!wants_method(name)) return;
    visit_method(name, MethodRef{[fn = std::forward<F>(fn)](const MethodArg& arg) {
                                   if (const A* value = std::get_if<A>(&arg)) fn(*value);
                                 },
                                 true});
  }

 protected:
  virtual void visit_field(std::string_view name, const FieldRef& ref) = 0;
  virtual void visit_method(std::string_view /*name*/, const MethodRef& /*method*/) {}
  /// A visitor after one thing skips the making of everything else.
  virtual bool wants_fields() const { return true; }
  virtual bool wants_method(std::string_view /*name*/) const { return true; }
};

namespace detail {
template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {
  using type = T;
};
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
FieldRef field_ref(T& value) {
  if constexpr (detail::is_ref<T>::value) {
    using C = typename detail::is_ref<T>::type;
    // Ref<C> is a single SlotId, so the field can be filled through its id.
    static_assert(sizeof(Ref<C>) == sizeof(SlotId));
    return ComponentRefField{reinterpret_cast<SlotId*>(&value),
                             [](Component* c) { return dynamic_cast<C*>(c) != nullptr; },
                             C::kTypeName};
  } else if constexpr (std::is_same_v<T, std::vector<PersistentCall>>) {
    return &value;
  } else if constexpr (detail::is_vector<T>::value) {
    return ListField{[&value] { return value.size(); },
                     [&value](std::size_t n) { value.resize(n); },
                     [&value](std::size_t i) { return field_ref(value[i]); }};
  } else {
    return &value;
  }
}

}  // namespace sk
