/*
 * Rewrites an older snapshot in place so that it uses present names. The walk goes from objects to
 * components; in each component the type is renamed first, then the references inside its fields,
 * then the field keys, which are looked up under the type's present name. Parts of an unexpected
 * shape are passed over silently.
 */
#include "platform/savegame/snapshot_upgrade.h"

#include <cstdint>

#include "platform/savegame/snapshot_format.h"
#include "platform/services/log.h"

namespace sk {
namespace {

using json = nlohmann::json;

// Looks the name up once and does not follow chains: a former type has to map straight to its
// present name.
void rename_type(json& type, const SnapshotRenames& renames) {
  if (!type.is_string()) return;
  auto it = renames.types.find(type.get_ref<const std::string&>());
  if (it != renames.types.end()) type = it->second;
}

// Field values hold references to components as {"object": id, "component": type}.
void rename_references(json& value, const SnapshotRenames& renames) {
  if (value.is_array()) {
    for (json& item : value) rename_references(item, renames);
  } else if (value.is_object()) {
    // Any "component" string counts as a reference, at whatever depth of arrays and objects it
    // sits.
    if (auto component = value.find("component"); component != value.end())
      rename_type(*component, renames);
    for (auto& [key, item] : value.items()) rename_references(item, renames);
  }
}

void rename_fields(json& fields, const SnapshotRenames::Names& keys, const std::string& type) {
  // Renames run in order of the former key on the same object, so with a -> b and b -> c listed, a
  // value under "a" moves to "b" and then to "c".
  for (const auto& [former, present] : keys) {
    auto old = fields.find(former);
    if (old == fields.end()) continue;
    if (fields.contains(present)) {
      Log::warning(fmt::format("snapshot: {} has both '{}' and '{}'; '{}' is read", type, former,
                               present, present));
    } else {
      // nlohmann's default object is a std::map, so inserting the present key leaves `old` valid.
      fields[present] = std::move(*old);
    }
    fields.erase(former);
  }
}

void upgrade_component(json& component, const SnapshotRenames& renames) {
  if (!component.is_object()) return;
  auto type = component.find("type");
  if (type == component.end()) return;
  // Has to come before the field lookup below, because `renames.fields` is keyed by present type.
  rename_type(*type, renames);
  auto fields = component.find("fields");
  if (fields == component.end() || !fields->is_object()) return;
  rename_references(*fields, renames);
  if (!type->is_string()) return;
  const std::string& name = type->get_ref<const std::string&>();
  if (auto keys = renames.fields.find(name); keys != renames.fields.end())
    rename_fields(*fields, keys->second, name);
}

}  // namespace

void upgrade_snapshot(json& doc, const SnapshotRenames& renames) {
  if (!doc.is_object()) return;
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer()) return;
  const std::int64_t written = version->get<std::int64_t>();
  if (written < 1 || written >= kSnapshotVersion) return;
  *version = kSnapshotVersion;
  // The version is already raised here, so a second call returns early and applies no rename
  // twice.
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) return;
  for (json& object : *objects) {
    if (!object.is_object()) continue;
    auto components = object.find("components");
    if (components == object.end() || !components->is_array()) continue;
    for (json& component : *components) upgrade_component(component, renames);
  }
}

}  // namespace sk
