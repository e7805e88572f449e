#pragma once
// The names this game's components and fields had in the saves of earlier versions.
#include "platform/savegame/snapshot_upgrade.h"

namespace sk {

/// What a snapshot of version 1 calls by a name the game has since changed.
const SnapshotRenames& version_1_names();

}  // namespace sk
