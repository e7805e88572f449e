#pragma once
// Names of the save-game snapshots, one per scene.
#include <string>

#include "platform/runtime/scene_manager.h"

namespace sk {

/// The name the save-game package keeps the snapshot of `scene` under: a JSON document named
/// after the scene ("GamePlay.snapshot.json").
inline std::string save_file_name_for(const SceneInfo& scene) {
  return scene.name + ".snapshot.json";
}

}  // namespace sk
