/*
 * Turns one component field into the JSON that a snapshot stores, choosing the form by the field's
 * type. Each encode_field call builds its own Encoder, which visits the field and recurses through
 * lists. A reference that cannot be written puts null in the value and a reason in a string shared
 * by the whole walk. If that string is set at the end, the value is discarded and only the reason
 * goes back.
 */
#include "platform/savegame/field_encode.h"

#include <fmt/format.h>

#include "platform/runtime/world.h"
#include "platform/savegame/snapshot_values.h"

namespace sk {
namespace {
using json = nlohmann::json;
using namespace snapshot;

// Joins several lambdas into one callable, so std::visit picks the branch by the type held. A
// field type without a matching branch does not compile.
template <class... Ts>
struct overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

class Encoder {
 public:
  explicit Encoder(const SaveIdOf& id_of) : id_of_(id_of) {}

  // The first reason met, empty while everything could be written. One reference that cannot be
  // saved, even deep in a list, leaves out the entire field.
  std::string dropped;

  json encode(const FieldRef& field) {
    return std::visit(
        overloaded{
            [](bool* p) { return json(*p); },
            [](int* p) { return json(*p); },
            [](float* p) { return float_json(*p); },
            [](std::string* p) { return json(*p); },
            [](glm::vec2* p) { return vec2_json(*p); },
            [](glm::vec3* p) { return vec3_json(*p); },
            [](Color* p) {
              return json::array(
                  {float_json(p->r), float_json(p->g), float_json(p->b), float_json(p->a)});
            },
            [this](ObjectRef* p) { return object(p->get()); },
            [this](const ComponentRefField& f) { return component(resolve_component(*f.id)); },
            [this](Prefab* p) { return prefab(*p); },
            [](MaterialRef* p) { return p->name.empty() ? json(nullptr) : json(p->name); },
            [this](std::vector<PersistentCall>* calls) { return persistent_calls(*calls); },
            [](AnimationCurve* curve) {
              json keys = json::array();
              for (const Keyframe& k : curve->keys())
                keys.push_back({float_json(k.time), float_json(k.value), float_json(k.in_tangent),
                                float_json(k.out_tangent)});
              return keys;
            },
            [this](const ListField& list) {
              // An element is a field of its own, so lists of references or of lists go through
              // the same visitor and share `dropped`.
              json items = json::array();
              const std::size_t n = list.size();
              for (std::size_t i = 0; i < n; ++i) items.push_back(encode(list.element(i)));
              return items;
            },
        },
        field);
  }

 private:
  /// {"object": id}; null for no object or a destroyed one, as the field then tests false.
  json object(const GameObject* target) {
    if (target == nullptr) return nullptr;
    const std::string* id = id_of_(*target);
    // Null alone would look like a reference that was empty on purpose, so a live target without a
    // save id also records a reason.
    if (id == nullptr) {
      drop(fmt::format("refers to '{}', which the snapshot does not hold", target->name()));
      return nullptr;
    }
    return json{{"object", *id}};
  }

  json component(const Component* target) {
    if (target == nullptr) return nullptr;
    const GameObject& owner = target->game_object();
    // Null here means the owner has no save id; object() has already recorded why.
    json ref = object(&owner);
    if (ref.is_null()) return ref;
    ref["component"] = std::string(target->type_name());
    // Several components of one type on an object are told apart by their order.
    int index = 0;
    // Counts the components of the same type ahead of the target. With types A, B, A, B, the last
    // one finds one B before it and gets index 1; the first B counts 0 and writes no index.
    for (const SlotId& id : owner.component_ids()) {
      if (id == target->id()) break;
      if (const Component* c = owner.world().component(id);
          c != nullptr && c->type_name() == target->type_name())
        ++index;
    }
    if (index > 0) ref["index"] = index;
    return ref;
  }

  json prefab(const Prefab& p) {
    if (!p) return nullptr;
    if (p.name.empty()) {
      drop("a template without a file name cannot be named in a snapshot");
      return nullptr;
    }
    return p.name;
  }

  // A call with no target stays in the list with a null target, but a target without a save id
  // drops the whole field, not just that call.
  json persistent_calls(const std::vector<PersistentCall>& calls) {
    json out = json::array();
    for (const PersistentCall& call : calls) {
      json c{{"target", object(call.target.get())},
             {"component", call.component},
             {"method", call.method}};
      // A call without an argument gets no "argument" key. For a float the exact overload wins
      // over the generic one, so it is written through float_json like other floats.
      std::visit(overloaded{[](std::monostate) {}, [&](float a) { c["argument"] = float_json(a); },
                            [&](const auto& a) { c["argument"] = a; }},
                 call.argument);
      out.push_back(std::move(c));
    }
    return out;
  }

  void drop(std::string why) {
    if (dropped.empty()) dropped = std::move(why);
  }

  const SaveIdOf& id_of_;
};
}  // namespace

EncodedField encode_field(const FieldRef& field, const SaveIdOf& id_of) {
  Encoder encoder(id_of);
  json value = encoder.encode(field);
  // Braced initialisers are evaluated left to right, so `dropped` is tested before it is moved
  // from.
  return {encoder.dropped.empty() ? std::move(value) : json(), std::move(encoder.dropped)};
}

}  // namespace sk
