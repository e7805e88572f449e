/*
 * Describes the save database's layout and opens a connection with it, on disk if possible and in
 * memory otherwise.
 */
#include "platform/savegame/snapshot_connection.h"

#include "platform/store/sqlite_file.h"

namespace sk {

const SqliteLayout kSnapshotLayout{
    .log_name = "save game",
    .good_file = "a save database",
    .memory_note = "keeping snapshots in memory for this run, they are lost when the game closes",
    .read_only_note = "saves in this run will fail",
    .application_id = 0x534B5356,  // "SKSV"
    .version = 1,
    .table = "snapshots",
    // A body is one snapshot's JSON text.
    .create_table = "CREATE TABLE snapshots (name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)",
};

SnapshotConnection open_snapshot_connection(const std::filesystem::path& file) {
  SqliteFile opened = open_sqlite_file(file, kSnapshotLayout);
  const bool replaced = opened.outcome == SqliteFileOutcome::replaced_damaged;
  // Only the in_memory outcome needs a second database, made with the same layout. It still passes
  // on damaged_copy, while `replaced` is false there because the two outcomes exclude each other.
  if (opened.outcome != SqliteFileOutcome::in_memory)
    return {std::move(opened.db), false, std::move(opened.damaged_copy), replaced};
  return {open_in_memory(kSnapshotLayout), true, std::move(opened.damaged_copy), replaced};
}

}  // namespace sk
