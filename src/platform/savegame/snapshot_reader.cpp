/*
 * Applies a parsed snapshot to the live objects of a scene, in passes that must keep their order.
 * Each entry is first tied to an object, either one of the scene found by id or a new copy of a
 * template held outside the scene. Components and fields are then checked without writing, and
 * only entries that pass are filled in, placed, activated and told of the restore. The index
 * by_id_ joins the passes, since it also resolves references and parents. A fault at the top level
 * fails the whole restore, while a faulty entry is logged and left out.
 */
#include "platform/savegame/snapshot_reader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "platform/runtime/clone.h"
#include "platform/runtime/field_walk.h"
#include "platform/savegame/field_decode.h"
#include "platform/savegame/restore_listener.h"
#include "platform/savegame/saveable_object.h"
#include "platform/savegame/scene_objects.h"
#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_values.h"
#include "platform/services/log.h"

namespace sk {

/// The one place that marks an object as restored.
struct RestoreMark {
  static void set(SaveableObject& mark) { mark.restored_ = true; }
};

namespace {
using json = nlohmann::json;

/// What is wrong inside one entry, and where.
struct Problem {
  std::string component;
  std::string field;
  std::string message;
};

// The component is held by slot id and looked up again at each use, so one that has gone in the
// meantime is skipped. The fields pointer leads into the document, which must outlive the entry.
struct ComponentEntry {
  SlotId component;
  const json* fields = nullptr;
  std::optional<bool> enabled;
};

// An empty optional means the key was absent, and the object then keeps the value it has. An empty
// prefab marks an object of the scene file.
struct Entry {
  std::size_t index = 0;
  const json* desc = nullptr;
  std::string id;
  std::string prefab;
  ObjectRef object;
  bool staged = false;  // a new copy, built outside the scene until it is complete
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<std::string> parent;
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
  std::vector<ComponentEntry> components;
};

std::optional<glm::vec3> finite_vec3(const json& j) {
  const auto v = snapshot::vec_of<3>(j);
  if (!v || !std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z))
    return std::nullopt;
  return v;
}

std::optional<glm::quat> rotation_of(const json& j) {
  const auto v = snapshot::vec_of<4>(j);
  if (!v) return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite((*v)[i])) return std::nullopt;
  const glm::quat q(v->x, v->y, v->z, v->w);  // stored [w, x, y, z]
  // A quaternion this short has no usable direction, so [0, 0, 0, 0] is refused; [2, 0, 0, 0] is
  // accepted and becomes [1, 0, 0, 0].
  if (glm::length(q) < 1e-6f) return std::nullopt;
  return glm::normalize(q);
}

// The object counts as within itself, so this also catches an entry that names itself as parent.
bool is_within(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent().get())
    if (o == &ancestor) return true;
  return false;
}

/// How many objects a saved object may have above it. No shop comes near it; a damaged
/// snapshot's chain of parents is cut there rather than grown without end.
constexpr int kMaxAncestors = 64;

// Stops counting at 65, which is enough to tell that the limit of 64 is passed, however long the
// chain is.
int ancestors_of(const GameObject& object) {
  int count = 0;
  for (const GameObject* o = object.parent().get(); o != nullptr && count <= kMaxAncestors;
       o = o->parent().get())
    ++count;
  return count;
}

// Serves one run only, as entries_ and outcome_ are not cleared. It is its own SnapshotLookup, so
// field references resolve against scene objects and staged copies alike.
class Reader final : public SnapshotLookup {
 public:
  Reader(World& world, const SceneInfo& scene, const std::string& origin)
      : world_(world), scene_(scene), origin_(origin) {}

  // Nothing in the world is touched until the top level has passed its checks. After that the run
  // succeeds even if entries are rejected; the outcome carries their indexes.
  Result<RestoreOutcome> run(const json& doc) {
    if (auto problem = check_top(doc))
      return Error{fmt::format("snapshot {}: {}", origin_, *problem)};
    // Objects without an id cannot be matched and are not indexed. If two share an id, the first
    // one listed is kept.
    for (const Saveable& s : saveables_of_scene(world_, scene_.id))
      if (!s.mark->id.empty()) by_id_.try_emplace(s.mark->id, s.object->ref());

    const json& objects = doc.at("objects");
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      Entry e;
      e.index = i;
      e.desc = &objects[i];
      // The id is claimed in seen only once the header is sound, so a broken entry does not block
      // a later one with the same id. An entry whose template fails to load has claimed its id
      // already.
      if (auto problem = read_header(e)) {
        reject(e, *problem);
      } else if (!seen.insert(e.id).second) {
        reject(e, {{}, "id", "an earlier entry has the same id"});
      } else if (!e.prefab.empty()) {
        // Repeated ids within the snapshot were caught above, so this is an object that was in the
        // scene before the run. The entry counts neither as restored nor as bad.
        if (by_id_.contains(e.id)) {
          Log::info(fmt::format("snapshot {}: object '{}' is in the scene already; passed over",
                                origin_, e.id));
        } else if (auto staging = stage_copy(e)) {
          reject(e, *staging);
        } else {
          entries_.push_back(std::move(e));
        }
      } else if (auto it = by_id_.find(e.id); it == by_id_.end()) {
        reject(e, {{}, "id", "no object of the scene has this id"});
      } else {
        e.object = it->second;
        entries_.push_back(std::move(e));
      }
    }
    // Every object is at hand now, so references between entries can be checked.
    std::vector<Entry> good;
    // A second pass is needed because entry 0 may refer to a copy that entry 5 makes.
    for (Entry& e : entries_) {
      if (auto problem = match_components(e)) {
        reject(e, *problem);
        unstage(e);
      } else {
        good.push_back(std::move(e));
      }
    }
    // Each step finishes for all entries before the next begins, so a listener called for the
    // first entry already finds the last one filled in and placed.
    for (Entry& e : good) apply_fields(e);
    place_and_activate(good);
    for (const Entry& e : good) notify(e);
    outcome_.restored = static_cast<int>(good.size());
    return outcome_;
  }

  GameObject* object(std::string_view id) const override {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second.get();
  }
  Result<Prefab> prefab(std::string_view name) const override {
    return world_.scenes().loader().load_template(name);
  }
  bool knows_component(std::string_view type) const override {
    return world_.registry().find(type) != nullptr;
  }

 private:
  // Returns the first problem found, or nothing when the document can be read. Unknown keys are
  // refused, and the version must match exactly: with version 2 current, both 1 and 3 are turned
  // away.
  static std::optional<std::string> check_top(const json& doc) {
    if (!doc.is_object()) return "expected a JSON object at the top";
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "format" && it.key() != "version" && it.key() != "scene" &&
          it.key() != "objects")
        return fmt::format("unknown key '{}'", it.key());
    auto format = doc.find("format");
    if (format == doc.end() || *format != kSnapshotFormat)
      return fmt::format("not a snapshot: expected \"format\": \"{}\"", kSnapshotFormat);
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer())
      return "expected a whole-number 'version'";
    if (*version != kSnapshotVersion)
      return fmt::format("version {} is not the version {} this game reads", version->dump(),
                         kSnapshotVersion);
    if (auto scene = doc.find("scene"); scene != doc.end() && !scene->is_string())
      return "expected 'scene' to be a text";
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return "expected an 'objects' array";
    return std::nullopt;
  }

  // Checks and copies the plain values of an entry without touching the world. The id is read
  // ahead of the loop, so a problem with any other key can be reported under the object's name.
  static std::optional<Problem> read_header(Entry& e) {
    const json& desc = *e.desc;
    if (!desc.is_object()) return Problem{{}, {}, "expected an object description"};
    auto id = desc.find("id");
    if (id == desc.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
      return Problem{{}, "id", "expected a non-empty text"};
    e.id = id->get<std::string>();
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      auto wrong = [&](const char* expected) { return Problem{{}, key, expected}; };
      if (key == "id" || key == "components") {
        // Only the shape is checked here; the contents need the object and wait for
        // match_components.
        if (key == "components" && !v.is_array()) return wrong("expected an array");
      } else if (key == "prefab" || key == "parent") {
        // Null means the same as an absent key: no prefab makes it a scene object, no parent makes
        // the placement a world one.
        if (!v.is_null() && !v.is_string()) return wrong("expected a text or null");
        if (!v.is_string()) continue;
        if (key == "prefab")
          e.prefab = v.get<std::string>();
        else
          e.parent = v.get<std::string>();
      } else if (key == "name" || key == "tag") {
        if (!v.is_string()) return wrong("expected a text");
        (key == "name" ? e.name : e.tag) = v.get<std::string>();
      } else if (key == "layer") {
        // Compared as 64 bits, since a cut to int could bring a bad number into range: 4294967297
        // would turn into 1.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 31)
          return wrong("expected a layer number 0 to 31");
        e.layer = v.get<int>();
      } else if (key == "active") {
        if (!v.is_boolean()) return wrong("expected true or false");
        e.active = v.get<bool>();
      } else if (key == "position" || key == "scale") {
        auto vec = finite_vec3(v);
        if (!vec) return wrong("expected an array of 3 finite numbers");
        (key == "position" ? e.position : e.scale) = *vec;
      } else if (key == "rotation") {
        e.rotation = rotation_of(v);
        if (!e.rotation) return wrong("expected a rotation [w, x, y, z] of finite numbers");
      } else {
        return Problem{{}, {}, fmt::format("unknown key '{}'", key)};
      }
    }
    return std::nullopt;
  }

  // Builds the copy under kTemplateScene, so a half-restored object is not yet part of the scene.
  // On failure no copy is left behind and by_id_ is unchanged.
  std::optional<Problem> stage_copy(Entry& e) {
    auto prefab = world_.scenes().loader().load_template(e.prefab);
    if (!prefab) return Problem{{}, "prefab", prefab.error()};
    GameObject& copy = clone_tree(world_, *prefab.value().root, kTemplateScene);
    SaveableObject* mark = copy.get_component<SaveableObject>();
    if (mark == nullptr) {
      world_.discard_unrun(copy);
      return Problem{{}, "prefab", fmt::format("template '{}' has no SaveableObject", e.prefab)};
    }
    // The copy takes on the entry's identity and is indexed at once, so other entries can refer to
    // it or name it as parent.
    mark->id = e.id;
    mark->prefab = e.prefab;
    e.object = copy.ref();
    e.staged = true;
    by_id_[e.id] = copy.ref();
    return std::nullopt;
  }

  // Undoes stage_copy. Scene objects need no undoing, because nothing has been written to them at
  // this point. Entries checked later no longer find the id; those checked earlier are caught by
  // the second check in apply_component_fields.
  void unstage(const Entry& e) {
    if (!e.staged) return;
    by_id_.erase(e.id);
    if (GameObject* o = e.object.get()) world_.discard_unrun(*o);
  }

  // Pairs each component description with a live component and checks its fields, changing
  // neither. The first problem rejects the entire entry; an entry without "components" is valid.
  std::optional<Problem> match_components(Entry& e) {
    auto comps = e.desc->find("components");
    if (comps == e.desc->end()) return std::nullopt;
    GameObject& o = *e.object;
    std::map<std::string, int, std::less<>> seen;
    for (const json& c : *comps) {
      if (!c.is_object()) return Problem{{}, {}, "expected a component description"};
      auto type = c.find("type");
      if (type == c.end() || !type->is_string())
        return Problem{{}, {}, "expected a component 'type'"};
      const std::string& name = type->get_ref<const std::string&>();
      ComponentEntry entry;
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "enabled") {
          if (!it->is_boolean()) return Problem{name, {}, "expected 'enabled' to be true or false"};
          entry.enabled = it->get<bool>();
        } else if (it.key() == "fields") {
          if (!it->is_object()) return Problem{name, {}, "expected 'fields' to be an object"};
          entry.fields = &*it;
        } else if (it.key() != "type") {
          return Problem{name, {}, fmt::format("unknown key '{}'", it.key())};
        }
      }
      // The mark's id and prefab come from the entry, so they must not be set a second time
      // through fields.
      if (name == SaveableObject::kTypeName)
        return Problem{name, {}, "the entry itself stands for this component"};
      // Descriptions of one type are matched by order: the first gets n = 0, the second n = 1,
      // whatever other types stand between them.
      Component* component = nth_component(o, name, seen[name]++);
      if (component == nullptr) return Problem{name, {}, "the object has no such component"};
      entry.component = component->id();
      if (entry.fields != nullptr)
        if (auto problem = check_fields(*component, *entry.fields)) return problem;
      e.components.push_back(entry);
    }
    return std::nullopt;
  }

  // The countdown stands last in the condition, so only components of the wanted type use it up.
  // For A, B, A with type A and n = 1, the first A lowers n to 0, B is passed by and the second A
  // is returned.
  Component* nth_component(const GameObject& o, std::string_view type, int n) const {
    for (const SlotId& id : o.component_ids())
      if (Component* c = world_.component(id); c != nullptr && c->type_name() == type && n-- == 0)
        return c;
    return nullptr;
  }

  std::optional<Problem> check_fields(Component& component, const json& fields) {
    const std::vector<NamedField> declared = fields_of(component);
    const std::string type(component.type_name());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const NamedField* f = find_field(declared, it.key());
      if (f == nullptr) return Problem{type, it.key(), "unknown field"};
      // With false as the last argument this is a trial read; apply_component_fields repeats it
      // with true to store the value.
      FieldRead r = read_field(f->ref, it.value(), *this, false);
      if (r.status == FieldRead::Status::bad) return Problem{type, it.key() + r.at, r.message};
    }
    return std::nullopt;
  }

  static const NamedField* find_field(const std::vector<NamedField>& fields,
                                      std::string_view name) {
    auto it = std::find_if(fields.begin(), fields.end(),
                           [&](const NamedField& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
  }

  // Writes the checked values. The active flag of a scene object is not handled here but in
  // place_and_activate, once every entry has its place.
  void apply_fields(const Entry& e) {
    GameObject& o = *e.object;
    if (e.name) o.set_name(*e.name);
    if (e.tag) o.set_tag(*e.tag);
    if (e.layer) o.set_layer(*e.layer);
    // Outside the scene a copy hears nothing of this; it comes up as saved.
    if (e.staged && e.active) world_.set_object_active(o, *e.active);
    for (const ComponentEntry& ce : e.components) {
      Component* c = world_.component(ce.component);
      if (c == nullptr) continue;
      // Fields go in before the enabled flag, so the component is not switched on with its old
      // values.
      if (ce.fields != nullptr) apply_component_fields(e, *c, *ce.fields);
      if (ce.enabled) c->set_enabled(*ce.enabled);
    }
    if (SaveableObject* mark = o.get_component<SaveableObject>()) RestoreMark::set(*mark);
  }

  void apply_component_fields(const Entry& e, Component& c, const json& fields) {
    const std::vector<NamedField> declared = fields_of(c);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const NamedField* f = find_field(declared, it.key());
      if (f == nullptr) continue;
      // Checked again: an entry it refers to may have been left out since.
      FieldRead r = read_field(f->ref, it.value(), *this, false);
      if (r.status == FieldRead::Status::ok) {
        // Reached only after the trial read succeeded, so a value that turns out bad leaves the
        // field as it was.
        read_field(f->ref, it.value(), *this, true);
      } else {
        Log::warning(where(e, {std::string(c.type_name()), it.key() + r.at,
                               r.message + "; the field keeps its scene or template value"}));
      }
    }
  }

  // All copies join the scene before any entry is placed, since a parent may stand later in the
  // list than its child. Activation comes last, so objects come up in their final position.
  void place_and_activate(const std::vector<Entry>& good) {
    for (const Entry& e : good)
      if (e.staged) world_.move_to_scene(*e.object, scene_.id);
    for (const Entry& e : good) place(e);
    for (const Entry& e : good) {
      GameObject& o = *e.object;
      if (e.staged) {
        // A copy under a scene object came up with its parent; the rest come up here.
        if (!o.parent()) world_.activate_tree(o);
      } else if (e.active) {
        world_.set_object_active(o, *e.active);
      }
    }
  }

  // With a parent the saved position and rotation are local, without one they are world values;
  // scale is local in both cases.
  void place(const Entry& e) {
    GameObject& o = *e.object;
    if (e.parent) {
      GameObject* parent = object(*e.parent);
      // The order of these tests matters, as the later ones dereference parent. The second keeps
      // the tree free of loops: if A names B and B names A, A goes under B and B's request is then
      // refused. A parent with 63 objects above it is accepted, one with 64 is not.
      const char* refused = parent == nullptr                        ? "is not in the scene"
                            : is_within(*parent, o)                  ? "is the object or inside it"
                            : ancestors_of(*parent) >= kMaxAncestors ? "is 64 levels deep already"
                                                                     : nullptr;
      static_assert(kMaxAncestors == 64, "the message names the depth");
      if (refused != nullptr) {
        Log::warning(where(e, {{},
                               "parent",
                               fmt::format("'{}' {}; the object stays where it is in the tree",
                                           *e.parent, refused)}));
      } else if (o.parent().get() != parent) {
        world_.set_parent(o, parent->ref(), false);
      }
      // Starts from the current transform, so a part missing from the entry keeps its value.
      Transform local = o.local_transform();
      if (e.position) local.position = *e.position;
      if (e.rotation) local.rotation = *e.rotation;
      if (e.scale) local.scale = *e.scale;
      o.set_local_transform(local);
      return;
    }
    if (e.position || e.rotation)
      o.set_position_and_rotation(e.position.value_or(o.position()),
                                  e.rotation.value_or(o.rotation()));
    if (e.scale) o.set_local_scale(*e.scale);
  }

  void notify(const Entry& e) {
    GameObject* o = e.object.get();
    if (o == nullptr) return;
    // Copied because a listener may add or remove components during the loop. Each id is looked up
    // afresh, and the cast turns a null component into a null listener, which is skipped.
    const std::vector<SlotId> ids = o->component_ids();
    for (const SlotId& id : ids)
      if (auto* listener = dynamic_cast<RestoreListener*>(world_.component(id)))
        listener->on_restored();
  }

  // Names the entry by id, or by its index while no id could be read, then adds the component and
  // field when they are known.
  std::string where(const Entry& e, const Problem& p) const {
    std::string s = e.id.empty() ? fmt::format("snapshot {}: entry {}", origin_, e.index)
                                 : fmt::format("snapshot {}: object '{}'", origin_, e.id);
    if (!p.component.empty()) s += fmt::format(", component '{}'", p.component);
    if (!p.field.empty()) s += fmt::format(", field '{}'", p.field);
    return s + ": " + p.message;
  }

  // Indexes are added in the order entries fail, not sorted: entry 5 with a bad header comes
  // before entry 2 with a bad component.
  void reject(const Entry& e, const Problem& p) {
    Log::error(where(e, p) + "; the entry is left out");
    outcome_.bad_entries.push_back(e.index);
  }

  World& world_;
  const SceneInfo& scene_;
  const std::string& origin_;
  // The transparent comparison lets a string_view be looked up without making a string.
  std::map<std::string, ObjectRef, std::less<>> by_id_;
  std::vector<Entry> entries_;
  RestoreOutcome outcome_;
};
}  // namespace

// An error means the document as a whole was refused. Success may still come with bad_entries, so
// callers have to look at the outcome too. The origin is used only to name the snapshot in
// messages.
Result<RestoreOutcome> restore_snapshot(World& world, const SceneInfo& scene, const json& doc,
                                        const std::string& origin) {
  return Reader(world, scene, origin).run(doc);
}

}  // namespace sk
