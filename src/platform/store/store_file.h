#pragma once
// Finding, checking and, when damaged, replacing the file behind the SQLite store.
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_store.h"

namespace sk {

struct StoreFile {
  sqlite::Connection db;  ///< null when nothing usable could be opened
  StoreOpenOutcome outcome = StoreOpenOutcome::opened;
  std::string problem;  ///< the line logged about it; empty when all went well
  std::filesystem::path damaged_copy;
};

/// Opens `file` as a store, configured for committed writes (WAL), after checking an existing
/// file without changing it; sets a damaged one aside and creates a new store in its place.
/// Logs every problem. On `in_memory`, `db` is null.
StoreFile open_store_file(const std::filesystem::path& file);

}  // namespace sk
