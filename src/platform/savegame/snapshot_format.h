#pragma once
// The snapshot: one JSON document per scene, written by the save game as the body of its row
// in the save database (see SnapshotDatabase), under the scene's snapshot name.
//
// {"format": "storekeeper-snapshot", "version": 2, "scene": "GamePlay",
//  "objects": [
//    {"id": "Applebasket#1", "prefab": "starter_box", "name": "starter_box", "tag": "canPickUp",
//     "layer": 0, "active": true, "parent": null,
//     "position": [x, y, z], "rotation": [w, x, y, z], "scale": [x, y, z],
//     "components": [{"type": "GroceryDeliveryBox", "enabled": true,
//                     "fields": {"product_name": "Apple", "top_item_index": 11}}]}]}
//
// "prefab" names the template a copy made during play was made of; objects of the scene file
// have none and are found again by "id". "parent" is the id of a saved parent: the placement is
// then local to it, otherwise it is the world placement (scale stays local). Fields take the
// scene files' forms, except references: an object is {"object": id}, a component
// {"object": id, "component": type, "index": n} (n counts components of that type on the
// object, left out when 0). A float that is not finite is "inf", "-inf" or "nan".
#include <cstddef>

#include "platform/services/json_text.h"

namespace sk {

inline constexpr const char* kSnapshotFormat = "storekeeper-snapshot";
// 2: the components and fields of version 1 renamed (see SnapshotRenames).
inline constexpr int kSnapshotVersion = 2;

/// Larger bodies are not read: no shop holds anywhere near that much.
inline constexpr std::size_t kMaxSnapshotBytes = 64u * 1024u * 1024u;

/// A snapshot nests only a field's lists inside an entry's components.
inline constexpr JsonLimits kSnapshotJsonLimits{.max_bytes = kMaxSnapshotBytes, .max_depth = 64};

}  // namespace sk
