#pragma once
// Putting a scene's snapshot back.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/scene_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/result.h"

namespace sk {

struct RestoreOutcome {
  int restored = 0;                      ///< objects put back
  std::vector<std::size_t> bad_entries;  ///< indices into "objects" of the entries left out
};

/// Puts `doc` (read from `origin`, named in messages) back into `scene`:
/// - an entry with a "prefab" becomes a new copy of that template, built with the saved
///   placement and fields before any of its callbacks, then activated (awake, on_enable; start
///   comes with the next start pass); an entry whose id a scene object already holds (a second
///   restore) is passed over;
/// - an entry without one updates the scene object of that id: fields, then placement, then
///   activation, after its awake and on_enable have run;
/// - then each restored object's SaveableObject reads restored() and each component that is a
///   RestoreListener hears on_restored().
/// A problem with the document as a whole is an Error and changes nothing. A bad entry (not a
/// description, unknown template, missing component or field, a value of the wrong kind) is
/// logged naming the snapshot, object, component and field and left out alone. A reference to an
/// object that is not there leaves that field as the scene or template has it, with a warning.
Result<RestoreOutcome> restore_snapshot(World& world, const SceneInfo& scene,
                                        const nlohmann::json& doc, const std::string& origin);

}  // namespace sk
