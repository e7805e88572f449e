#pragma once
// The save game as a service of the world: where snapshots are kept, and restoring each scene
// as it opens.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/runtime/world.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/savegame/snapshot_upgrade.h"

namespace sk {

/// Installed by the front end with the player's data folder (tests give a temp folder).
/// Without it nothing is saved or restored: a world needs no stub to run without saving.
///
/// Restore order: at the first frame of a newly loaded scene, before any component of it
/// starts (and before physics steps), the first active SaveGameManager of that scene restores
/// the scene's snapshot. So every object of the scene file has had awake and on_enable, none
/// has had start; restored copies are built with their saved values before their own awake.
/// A manager that only becomes active later in the scene (after the guide) restores nothing.
class SaveGame final : public FrameHook {
 public:
  SaveGame(World& world, std::filesystem::path folder);
  ~SaveGame() override;
  SaveGame(const SaveGame&) = delete;
  SaveGame& operator=(const SaveGame&) = delete;

  /// Keeps snapshots in `folder`'s save database (made on the first save) from now on. Install it
  /// before the first scene loads: a scene already loaded restores at the next frame as if it
  /// opened.
  static SaveGame& install(World& world, std::filesystem::path folder);
  /// The installed save game, or null.
  static SaveGame* find(const World& world);

  const std::filesystem::path& folder() const { return folder_; }
  /// What the game's earlier versions called its components and fields: snapshots they
  /// wrote are read under the present names.
  void set_former_names(SnapshotRenames names) { former_names_ = std::move(names); }
  const SnapshotRenames& former_names() const { return former_names_; }

  /// The save folder's snapshots.
  SnapshotDatabase& snapshots() { return *snapshots_; }
  const SnapshotDatabase& snapshots() const { return *snapshots_; }

  /// After input, before physics: restored objects are in place for the first physics step.
  int order() const override { return 5; }
  void before_update(World& world, double dt) override;

 private:
  void open(const SceneInfo& scene);

  World& world_;
  std::filesystem::path folder_;
  std::unique_ptr<SnapshotDatabase> snapshots_;
  SnapshotRenames former_names_;
  std::vector<SceneId> opened_;  // loaded scenes whose opening was handled
};

}  // namespace sk
