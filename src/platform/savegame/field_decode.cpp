/*
 * Turns one JSON value from a snapshot into the typed field it belongs to, or only checks that it
 * would fit. read_field builds a short-lived Decoder, whose read picks a branch by the kind of
 * pointer or descriptor the field holds. Object, component and template names go through the
 * lookup, and lists call read again for their elements. Results separate a malformed value (bad)
 * from a reference to an object that is not there (unresolved), and nested values add their index
 * to the place on the way out.
 */
#include "platform/savegame/field_decode.h"

#include <array>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "platform/runtime/world.h"
#include "platform/savegame/snapshot_values.h"
#include "platform/services/json_text.h"

namespace sk {
namespace {
using json = nlohmann::json;
using Status = FieldRead::Status;
using namespace snapshot;

// Merges several lambdas into one callable, so std::visit chooses the branch by the type the
// variant holds.
template <class... Ts>
struct overloaded : Ts... {
  using Ts::operator()...;
};
// Deduces the lambda types from the braces, since a lambda's type cannot be written out.
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

FieldRead ok() {
  return {};
}
FieldRead bad(std::string message) {
  return {Status::bad, {}, std::move(message)};
}
FieldRead unresolved(std::string message) {
  return {Status::unresolved, {}, std::move(message)};
}

// Takes three or four numbers. Alpha starts at 1, so [0.2, 0.4, 0.6] becomes an opaque colour; one
// entry that is not a number rejects the whole value.
std::optional<Color> color_of(const json& j) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
  std::array<float, 4> channel = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto f = float_of(j[i]);
    if (!f) return std::nullopt;
    channel[i] = *f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

// Holds the lookup by reference, so the lookup must outlive it. Every write to a field's value is
// guarded by apply_, which lets the same code serve as check and as load.
class Decoder {
 public:
  Decoder(const SnapshotLookup& lookup, bool apply) : lookup_(lookup), apply_(apply) {}

  FieldRead read(const FieldRef& field, const json& v) {
    return std::visit(
        overloaded{
            [&](bool* p) {
              if (!v.is_boolean()) return bad("expected true or false");
              if (apply_) *p = v.get<bool>();
              return ok();
            },
            [&](int* p) {
              const auto i = json_int(v);
              if (!i) return bad("expected a whole number that fits an int");
              if (apply_) *p = *i;
              return ok();
            },
            [&](float* p) {
              const auto f = float_of(v);
              if (!f) return bad("expected a number");
              if (apply_) *p = *f;
              return ok();
            },
            [&](std::string* p) {
              if (!v.is_string()) return bad("expected a text");
              if (apply_) *p = v.get<std::string>();
              return ok();
            },
            [&](glm::vec2* p) { return set(p, vec_of<2>(v), "expected an array of 2 numbers"); },
            [&](glm::vec3* p) { return set(p, vec_of<3>(v), "expected an array of 3 numbers"); },
            [&](Color* p) { return set(p, color_of(v), "expected a colour [r, g, b, a]"); },
            [&](ObjectRef* p) {
              // A null reference is valid and clears the field: object() then returns ok with
              // target still null.
              GameObject* target = nullptr;
              if (FieldRead r = object(v, target); r.status != Status::ok) return r;
              if (apply_) *p = target != nullptr ? target->ref() : ObjectRef{};
              return ok();
            },
            [&](const ComponentRefField& f) { return component(f, v); },
            [&](Prefab* p) { return prefab(p, v); },
            [&](MaterialRef* p) {
              // Materials are shared assets: the name is kept and resolved when used.
              if (!v.is_null() && !v.is_string()) return bad("expected a material name or null");
              if (apply_) *p = MaterialRef{v.is_null() ? std::string() : v.get<std::string>()};
              return ok();
            },
            [&](std::vector<PersistentCall>* p) { return calls(p, v); },
            [&](AnimationCurve* p) { return curve(p, v); },
            [&](const ListField& list) { return this->list(list, v); },
        },
        field);
  }

 private:
  // Shared by the fixed-size number kinds: the parse has already happened, and an empty optional
  // becomes the error text.
  template <class T>
  FieldRead set(T* field, const std::optional<T>& value, const char* expected) {
    if (!value) return bad(expected);
    if (apply_) *field = *value;
    return ok();
  }

  /// {"object": id} or null into `target`.
  FieldRead object(const json& v, GameObject*& target) {
    target = nullptr;
    if (v.is_null()) return ok();
    // A value that is not an object gets the end iterator, so the next test rejects it before
    // anything is dereferenced.
    auto id = v.is_object() ? v.find("object") : v.end();
    if (id == v.end() || !id->is_string()) return bad("expected {\"object\": id} or null");
    // Strict about keys, so a misspelt one is reported rather than ignored. The component and
    // index keys pass because component() reads its target through here too.
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "object" && it.key() != "component" && it.key() != "index")
        return bad(fmt::format("unexpected '{}' in a reference", it.key()));
    target = lookup_.object(id->get<std::string>());
    if (target == nullptr)
      return unresolved(
          fmt::format("refers to '{}', which is not in the scene", id->get<std::string>()));
    return ok();
  }

  FieldRead component(const ComponentRefField& f, const json& v) {
    GameObject* target = nullptr;
    if (FieldRead r = object(v, target); r.status != Status::ok) return r;
    if (target == nullptr) {
      if (apply_) *f.id = {};
      return ok();
    }
    auto type = v.find("component");
    if (type == v.end() || !type->is_string()) return bad("expected the 'component' type");
    // Without an index the first component of the named type is taken.
    int index = 0;
    if (auto n = v.find("index"); n != v.end()) {
      const auto i = json_int(*n);
      if (!i || *i < 0) return bad("expected 'index' to be a whole number from 0");
      index = *i;
    }
    const std::string& name = type->get_ref<const std::string&>();
    for (const SlotId& id : target->component_ids()) {
      Component* c = target->world().component(id);
      // The order of these tests matters: index drops only for live components of the right type.
      // With index 1 and two matches, the first sees 1 > 0 and is passed over, the second sees 0 >
      // 0 and is taken.
      if (c == nullptr || c->type_name() != name || index-- > 0) continue;
      // The type name matched, but the field may still refuse that component; this ends the search
      // without trying later ones.
      if (!f.accepts(c)) return bad(fmt::format("'{}' is not a '{}'", name, f.type_name));
      if (apply_) *f.id = id;
      return ok();
    }
    return bad(fmt::format("object '{}' has no component '{}'", target->name(), name));
  }

  FieldRead prefab(Prefab* p, const json& v) {
    if (v.is_null()) {
      if (apply_) *p = Prefab{};
      return ok();
    }
    if (!v.is_string()) return bad("expected a template name or null");
    // The lookup runs in a check as well, so a template that cannot be had is reported as bad
    // before anything is applied.
    auto loaded = lookup_.prefab(v.get<std::string>());
    if (!loaded) return bad(loaded.error());
    if (apply_) *p = loaded.value();
    return ok();
  }

  // Builds the calls aside and replaces the field only if all of them resolved, so a failure
  // leaves the old calls whole.
  FieldRead calls(std::vector<PersistentCall>* p, const json& v) {
    if (!v.is_array()) return bad("expected an array of calls");
    std::vector<PersistentCall> read;
    FieldRead result;
    for (std::size_t i = 0; i < v.size(); ++i) {
      FieldRead r = call(v[i], read);
      if (r.status == Status::bad) return at(i, r);
      // Keeps going after an unresolved target, because a later malformed call outranks it. With
      // several unresolved calls the last one is reported.
      if (r.status == Status::unresolved) result = at(i, r);
    }
    if (apply_ && result.status == Status::ok) *p = std::move(read);
    return result;
  }

  FieldRead call(const json& c, std::vector<PersistentCall>& out) {
    if (!c.is_object()) return bad("expected a call {target, component, method}");
    PersistentCall pc;
    for (auto it = c.begin(); it != c.end(); ++it) {
      const json& value = it.value();
      if (it.key() == "target") {
        GameObject* target = nullptr;
        if (FieldRead r = object(value, target); r.status != Status::ok) return r;
        if (target != nullptr) pc.target = target->ref();
      } else if (it.key() == "component" && value.is_string()) {
        pc.component = value.get<std::string>();
      } else if (it.key() == "method" && value.is_string()) {
        pc.method = value.get<std::string>();
      } else if (it.key() == "argument") {
        // The order decides the stored type: json_int comes before float_of so that a whole number
        // such as 3 stays an int, and only what it refuses, such as 2.5, becomes a float.
        if (value.is_boolean())
          pc.argument = value.get<bool>();
        else if (const auto i = json_int(value))
          pc.argument = *i;
        else if (value.is_string())
          pc.argument = value.get<std::string>();
        else if (const auto f = float_of(value))
          pc.argument = *f;
        else
          return bad("a call's argument is a number, text or true/false");
      } else {
        return bad(fmt::format("unexpected '{}' in a call", it.key()));
      }
    }
    // Catches both a missing key and an empty text. The target may be left out or null; the call
    // then keeps its default target.
    if (pc.component.empty() || pc.method.empty())
      return bad("a call needs its component and method");
    if (!lookup_.knows_component(pc.component))
      return bad(fmt::format("a call names unknown component '{}'", pc.component));
    out.push_back(std::move(pc));
    return ok();
  }

  FieldRead curve(AnimationCurve* p, const json& v) const {
    if (!v.is_array()) return bad("expected a curve: an array of [time, value, in, out]");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto k = vec_of<4>(v[i]);
      // One malformed key rejects the curve with its index, and the field is not touched.
      if (!k) return at(i, bad("a curve key is [time, value, in tangent, out tangent]"));
      keys.push_back(Keyframe{k->x, k->y, k->z, k->w});
    }
    if (apply_) *p = AnimationCurve(std::move(keys));
    return ok();
  }

  FieldRead list(const ListField& list, const json& v) {
    if (!v.is_array()) return bad("expected an array");
    if (apply_) {
      // Sizes the list first, so that element(i) exists for each value.
      list.resize(v.size());
      for (std::size_t i = 0; i < v.size(); ++i) read(list.element(i), v[i]);
      return ok();
    }
    // A check needs only the kind of an element; an empty list lends one for the check and
    // gives it back, so the field is as it was.
    const bool lend = list.size() == 0 && !v.empty();
    if (lend) list.resize(1);
    FieldRead result;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Element 0 stands for all of them here: apply_ is false, so reading into it tests the value
      // without changing it.
      FieldRead r = read(list.element(0), v[i]);
      if (r.status == Status::bad) {
        result = at(i, r);
        // Leaves by break, not return, so that a lent element is still given back below.
        break;
      }
      if (r.status == Status::unresolved) result = at(i, r);
    }
    if (lend) list.resize(0);
    return result;
  }

  static FieldRead at(std::size_t index, FieldRead r) {
    // Puts the index in front of the place found so far: an error at [2] of an inner list inside
    // element 0 reads [0][2].
    r.at = fmt::format("[{}]{}", index, r.at);
    return r;
  }

  const SnapshotLookup& lookup_;
  const bool apply_;
};
}  // namespace

FieldRead read_field(const FieldRef& field, const nlohmann::json& value,
                     const SnapshotLookup& lookup, bool apply) {
  return Decoder(lookup, apply).read(field, value);
}

}  // namespace sk
