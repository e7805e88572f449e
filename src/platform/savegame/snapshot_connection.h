#pragma once
// Opening the save database: checking an existing file, keeping a damaged one aside, and
// falling back to memory when the folder cannot hold one.
#include <filesystem>

#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_layout.h"

namespace sk {

/// What the save database holds: the owner mark "SKSV" and one table of snapshots.
extern const SqliteLayout kSnapshotLayout;

struct SnapshotConnection {
  sqlite::Connection db;  ///< a database in memory when none could be had on disk
  bool in_memory = false;
  std::filesystem::path damaged_copy;  ///< where a damaged file was kept; empty if none
  bool replaced_damaged = false;       ///< the file was damaged whole: a new one took its place
};

/// Opens `file` as the save database (WAL, `synchronous = NORMAL`), creating it and its folder
/// when missing. An existing file is checked without changing it; one that is not a save
/// database of this game is renamed to `<file>.damaged-N` (bytes and companions untouched) and
/// a new one made in its place. When nothing can be written there, the snapshots live in
/// memory for this run. Logs every problem with the file's name. Never fails.
SnapshotConnection open_snapshot_connection(const std::filesystem::path& file);

}  // namespace sk
