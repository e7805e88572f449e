#pragma once
// The snapshot of one scene, built from its saveable objects.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/scene_manager.h"
#include "platform/runtime/world.h"

namespace sk {

struct BuiltSnapshot {
  nlohmann::json doc;
  int objects = 0;
};

/// What a save warned about already: a field left out of the snapshot (a reference to an
/// object it does not hold) once per component type and field, as a box's item list is left
/// out of every save alike; a scene object without a usable id once.
using DroppedFieldWarnings = std::set<std::string, std::less<>>;

/// Every object of `scene` with an enabled SaveableObject: its name, tag, layer, activation,
/// placement and the fields of its other components. A copy without an id gets one here
/// ("<prefab>#<n>", the lowest n free), as does a copy of a copy that shares its original's id;
/// a scene object without an id, or with an id an earlier object holds, is left out with a
/// warning.
BuiltSnapshot build_snapshot(World& world, const SceneInfo& scene, DroppedFieldWarnings& warned);

}  // namespace sk
