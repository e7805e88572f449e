#pragma once
// Names of the save-game snapshot files, one per scene.
#include <string>

#include "platform/runtime/scene_manager.h"

namespace sk {

/// The snapshot file the save-game package keeps for `scene` in the save folder: a JSON
/// document named after the scene ("GamePlay.snapshot.json").
inline std::string save_file_name_for(const SceneInfo& scene) {
  return scene.name + ".snapshot.json";
}

}  // namespace sk
