#pragma once
// The scene's save-game manager: saves the scene's saveable objects and restores them.
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/scene_manager.h"
#include "platform/savegame/snapshot_writer.h"
#include "platform/services/result.h"

namespace sk {

class SaveGame;

/// What a save or a restore did.
struct SnapshotReport {
  bool saving_off = false;  ///< nothing was done: the manager is inactive or there is no folder
  std::string snapshot;     ///< the snapshot's name in the save database
  int objects = 0;          ///< objects written, or put back
  int left_out = 0;         ///< restore: bad entries left out
  std::string kept_aside;   ///< restore: the name a snapshot with bad entries was kept under
};

/// Saving is on while this component is enabled on an active object: the scene deactivates
/// the manager's object during the guide, and then nothing is saved or restored.
///
/// The save game restores the scene's snapshot by itself as the scene opens (see SaveGame);
/// `restore` is there for a scene that wants it at another moment. A snapshot that is not
/// JSON, not of this format or version, or not a snapshot at all is reported, kept aside in the
/// save database as "<name>.damaged-N" (never over an earlier one) and skipped. One with bad
/// entries is kept aside the same way and rewritten without them, after the good entries are
/// restored; the copy and the change are one commit, so nothing is lost.
class SaveGameManager : public Component {
 public:
  static constexpr const char* kTypeName = "SaveGameManager";

  bool saving_on() const { return is_active_and_enabled(); }

  /// Writes every saveable object of `scene` as the snapshot `name` in the save database,
  /// replacing the earlier one in one commit (never half of it). An Error when `name` is not a
  /// plain name or the snapshot cannot be written; the earlier snapshot then stays.
  Result<SnapshotReport> save(const SceneInfo& scene, std::string_view name);
  /// Puts the snapshot `name` back into `scene`. No snapshot yet is not an error.
  Result<SnapshotReport> restore(const SceneInfo& scene, std::string_view name);
  /// The same with the scene's own snapshot name.
  Result<SnapshotReport> restore(const SceneInfo& scene);

 private:
  /// The save game to use, or null when saving is off or there is no save folder.
  SaveGame* save_game_for(std::string_view doing);
  static Result<std::string> key_in(const SaveGame& save_game, std::string_view name);

  DroppedFieldWarnings warned_;
  bool warned_no_folder_ = false;
};

}  // namespace sk
