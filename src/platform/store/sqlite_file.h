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
  unshared,          ///< a valid file whose shared-memory file cannot be used (refused, a full
                     ///< disk): opened for this game alone, saving as usual
  read_only,         ///< a valid file that cannot be written (a read-only file or folder):
                     ///< read as it is, changes last for this run
  in_memory,         ///< nothing usable on disk: the caller keeps its data in memory
};

struct SqliteFile {
  sqlite::Connection db;  ///< null on `in_memory`
  SqliteFileOutcome outcome = SqliteFileOutcome::opened;
  std::string problem;                 ///< the lines logged about it; empty when all went well
  std::filesystem::path damaged_copy;  ///< where a damaged file was kept; empty if none
};

/// Opens `file` with `layout`, configured for committed writes (WAL, `synchronous = NORMAL`),
/// creating it and its folder when missing. An existing file is checked through a read-only
/// connection; only one that is damaged or not ours is renamed to `<file>.damaged-N` (bytes
/// and companions untouched) and a new one made. One the disk or folder will not let be opened
/// as usual (a full disk, a refused shared-memory file, a read-only folder) is read as it is,
/// `unshared` or `read_only`; when nothing can read it, it is left alone and the caller keeps
/// its data in memory. A write-ahead log left by an unfinished run that would drop committed
/// changes is copied aside with its file first (see `look_at_leftover_log`). Logs every
/// problem with the file's name. Never fails.
SqliteFile open_sqlite_file(const std::filesystem::path& file, const SqliteLayout& layout);

/// A database in memory with `layout`, for a run whose file could not be had; null when even
/// that fails (logged).
sqlite::Connection open_in_memory(const SqliteLayout& layout);

}  // namespace sk
