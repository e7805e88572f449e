#pragma once
// Opening one of our SQLite files: checking an existing one without changing it, keeping a
// damaged one aside, and saying so when nothing usable can be had on disk.
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_layout.h"

namespace sk {

/// How opening the file went.
enum class SqliteFileOutcome {
  opened,            ///< an existing file, as it was left
  created,           ///< no file yet: a new, empty one
  replaced_damaged,  ///< the file was not ours: kept aside, a new empty one made
  read_only,         ///< a valid file that cannot be written: changes last for this run
  in_memory,         ///< nothing usable on disk: the caller keeps its data in memory
};

struct SqliteFile {
  sqlite::Connection db;  ///< null on `in_memory`
  SqliteFileOutcome outcome = SqliteFileOutcome::opened;
  std::string problem;                 ///< the line logged about it; empty when all went well
  std::filesystem::path damaged_copy;  ///< where a damaged file was kept; empty if none
};

/// Opens `file` with `layout`, configured for committed writes (WAL, `synchronous = NORMAL`),
/// creating it and its folder when missing. An existing file is checked through a read-only
/// connection; one that is not ours is renamed to `<file>.damaged-N` (bytes and companions
/// untouched) and a new one made. Logs every problem with the file's name. Never fails.
SqliteFile open_sqlite_file(const std::filesystem::path& file, const SqliteLayout& layout);

/// A database in memory with `layout`, for a run whose file could not be had; null when even
/// that fails (logged).
sqlite::Connection open_in_memory(const SqliteLayout& layout);

}  // namespace sk
