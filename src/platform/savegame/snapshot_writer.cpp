/*
 * Builds a scene's JSON snapshot in two passes. The first settles which objects are saved and
 * under which id; the second writes them, looking up parents and references among those ids, so an
 * entry can name an object that comes later in the list. New ids are stored in the objects' own
 * marks, so building a snapshot also changes the scene.
 */
#include "platform/savegame/snapshot_writer.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/runtime/field_walk.h"
#include "platform/savegame/field_encode.h"
#include "platform/savegame/object_path.h"
#include "platform/savegame/saveable_object.h"
#include "platform/savegame/scene_objects.h"
#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_values.h"
#include "platform/services/log.h"

namespace sk {
namespace {
using json = nlohmann::json;

// Serves a single build. It keeps pointers to id strings inside the live marks, so no object may
// be destroyed and no id changed until the build returns.
class Writer {
 public:
  Writer(World& world, const SceneInfo& scene, DroppedFieldWarnings& warned)
      : world_(world), scene_(scene), warned_(warned) {}

  BuiltSnapshot build() {
    // Has to finish before the first entry is written, or a reference to a later object would look
    // like one to an unsaved object.
    choose_ids(saveables_of_scene(world_, scene_.id));
    json objects = json::array();
    for (const Saveable& s : kept_) objects.push_back(entry(s));
    BuiltSnapshot built;
    built.objects = static_cast<int>(kept_.size());
    built.doc = json{{"format", kSnapshotFormat},
                     {"version", kSnapshotVersion},
                     {"scene", scene_.name},
                     {"objects", std::move(objects)}};
    return built;
  }

 private:
  void choose_ids(const std::vector<Saveable>& saveables) {
    // Holds the ids of all saveables up front, including those later in the list, so a new number
    // cannot collide with one not reached yet. `used` holds only the ids claimed so far, which
    // makes the first holder of a shared id keep it.
    std::unordered_set<std::string> taken;
    for (const Saveable& s : saveables)
      if (!s.mark->id.empty()) taken.insert(s.mark->id);
    std::unordered_set<std::string> used;
    std::map<std::string, int, std::less<>> next_number;
    for (const Saveable& s : saveables) {
      std::string& id = s.mark->id;
      const bool free = !id.empty() && used.insert(id).second;
      if (!free) {
        if (s.mark->prefab.empty()) {
          const std::string path = object_path(*s.object);
          // The prefix keeps these entries apart from the "type.field" keys that share the set.
          if (warned_.insert("id of " + path).second)
            Log::warning(fmt::format(
                "save game: scene '{}': object '{}' {}; it is not saved (not reported again)",
                scene_.name, path,
                id.empty() ? "has no save id" : "has the save id '" + id + "' of an earlier one"));
          continue;
        }
        // A copy made during play: the first free "<prefab>#<n>".
        int& n = next_number[s.mark->prefab];
        // Writes through to the mark, so the next save finds the id in place. With "crate#1" and
        // "crate#3" taken, two new copies of "crate" become "crate#2" and "crate#4": the counter
        // goes on from the last number tried.
        id = fmt::format("{}#{}", s.mark->prefab, ++n);
        while (taken.contains(id)) id = fmt::format("{}#{}", s.mark->prefab, ++n);
        taken.insert(id);
        used.insert(id);
      }
      kept_.push_back(s);
      id_of_[s.object->ref().id()] = &id;
    }
  }

  // Null means the object is not in this snapshot, whether it is not saveable or was refused an
  // id.
  const std::string* id_of(const GameObject& object) const {
    auto it = id_of_.find(object.ref().id());
    return it == id_of_.end() ? nullptr : it->second;
  }

  json entry(const Saveable& s) {
    const GameObject& o = *s.object;
    json e{{"id", s.mark->id}};
    if (!s.mark->prefab.empty()) e["prefab"] = s.mark->prefab;
    e["name"] = o.name();
    e["tag"] = o.tag();
    e["layer"] = o.layer();
    e["active"] = o.active_self();
    // Under a saved parent the placement is local to it; elsewhere it is where the object
    // stands in the world, so a copy held by something unsaved comes back where it was.
    const GameObject* parent = o.parent().get();
    const std::string* parent_id = parent != nullptr ? id_of(*parent) : nullptr;
    // With an unrotated, unscaled parent at (10, 0, 0) and a child at local (1, 0, 0), the child
    // is written as (1, 0, 0) if the parent is saved, otherwise as (11, 0, 0) with a null parent.
    const Transform placement = parent_id != nullptr ? o.local_transform() : o.world_transform();
    e["parent"] = parent_id != nullptr ? json(*parent_id) : json(nullptr);
    e["position"] = snapshot::vec3_json(placement.position);
    e["rotation"] = snapshot::quat_json(placement.rotation);
    // The scale is the local one in both cases, unlike position and rotation.
    e["scale"] = snapshot::vec3_json(o.local_scale());
    json components = json::array();
    for (const SlotId& id : o.component_ids()) {
      Component* c = world_.component(id);
      // The SaveableObject is left out because its id and prefab already stand at the top of the
      // entry.
      if (c == nullptr || dynamic_cast<SaveableObject*>(c) != nullptr) continue;
      components.push_back(component(o, *c));
    }
    e["components"] = std::move(components);
    return e;
  }

  json component(const GameObject& o, Component& c) {
    json fields = json::object();
    const SaveIdOf id_of = [this](const GameObject& target) { return this->id_of(target); };
    for (const NamedField& f : fields_of(c)) {
      // A non-empty `dropped` is the reason the field could not be written; the key is then absent
      // from `fields` rather than null.
      EncodedField encoded = encode_field(f.ref, id_of);
      if (encoded.dropped.empty()) {
        fields[f.name] = std::move(encoded.value);
        continue;
      }
      // Names no object, so the note appears once for the type and field, with the first object
      // that met it.
      const std::string key = fmt::format("{}.{}", c.type_name(), f.name);
      // A development note, not the player's concern: the field keeps its authored value.
      if (warned_.insert(key).second)
        Log::info(fmt::format(
            "save game: scene '{}': object '{}', component '{}', field '{}' is not saved: {} "
            "(it keeps its scene or template value on restore; not reported again)",
            scene_.name, object_path(o), c.type_name(), f.name, encoded.dropped));
    }
    return json{{"type", std::string(c.type_name())},
                {"enabled", c.enabled()},
                {"fields", std::move(fields)}};
  }

  World& world_;
  const SceneInfo& scene_;
  // Belongs to the caller and outlives this writer, which is what keeps a warning from coming back
  // at the next save.
  DroppedFieldWarnings& warned_;
  std::vector<Saveable> kept_;
  std::unordered_map<SlotId, const std::string*> id_of_;
};
}  // namespace

BuiltSnapshot build_snapshot(World& world, const SceneInfo& scene, DroppedFieldWarnings& warned) {
  return Writer(world, scene, warned).build();
}

}  // namespace sk
