/*
 * Holds the save folder and its snapshot database as a service of the world, and restores each
 * scene once it shows up as loaded. install registers the object as a service and as a frame hook.
 * Every frame before_update compares the loaded scenes with those already handled and hands new
 * ones to open, which picks one manager to do the restoring.
 */
#include "platform/savegame/save_game.h"

#include <algorithm>

#include "platform/savegame/object_path.h"
#include "platform/savegame/save_game_manager.h"
#include "platform/savegame/scene_objects.h"
#include "platform/services/log.h"

namespace sk {

SaveGame::SaveGame(World& world, std::filesystem::path folder)
    : world_(world),
      folder_(std::move(folder)),
      snapshots_(std::make_unique<SnapshotDatabase>(folder_)) {}

SaveGame::~SaveGame() {
  world_.remove_hook(this);
}

SaveGame& SaveGame::install(World& world, std::filesystem::path folder) {
  if (SaveGame* installed = find(world)) {
    // Replacing the parts in place keeps the hook registered once and the former names intact, but
    // a reference taken earlier from snapshots() dangles afterwards.
    installed->folder_ = std::move(folder);
    installed->snapshots_ = std::make_unique<SnapshotDatabase>(installed->folder_);
    return *installed;
  }
  SaveGame& made = world.set_service(std::make_unique<SaveGame>(world, std::move(folder)));
  world.add_hook(&made);
  return made;
}

SaveGame* SaveGame::find(const World& world) {
  return world.service<SaveGame>();
}

void SaveGame::before_update(World& world, double /*dt*/) {
  const std::vector<SceneInfo>& loaded = world.scenes().loaded();
  for (const SceneInfo& scene : loaded) {
    if (std::find(opened_.begin(), opened_.end(), scene.id) != opened_.end()) continue;
    // Noted before open runs, so a scene whose restore fails is not tried again each frame.
    opened_.push_back(scene.id);
    open(scene);
  }
  std::erase_if(opened_, [&](SceneId id) {
    return std::none_of(loaded.begin(), loaded.end(),
                        [&](const SceneInfo& s) { return s.id == id; });
  });
}

// The first manager is the one nearest the roots, since objects_of_scene lists level by level;
// managers with saving off are passed over.
void SaveGame::open(const SceneInfo& scene) {
  SaveGameManager* restorer = nullptr;
  for (GameObject* o : objects_of_scene(world_, scene.id)) {
    SaveGameManager* manager = o->get_component<SaveGameManager>();
    if (manager == nullptr || !manager->saving_on()) continue;
    if (restorer == nullptr) {
      restorer = manager;
    } else {
      Log::warning(
          fmt::format("save game: scene '{}' has a second active SaveGameManager on '{}'; "
                      "only the first restores",
                      scene.name, object_path(*o)));
    }
  }
  // The manager reports what went wrong itself; the scene opens either way.
  if (restorer != nullptr) (void)restorer->restore(scene);
}

}  // namespace sk
