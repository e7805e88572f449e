/*
 * Reads the snapshot database with SQLite, read-only, and feeds its rows to a StateHasher, so
 * their order on disk does not count.
 */
#include "platform/replay/saves_hash.h"

#include <sqlite3.h>

#include <string_view>
#include <system_error>

#include "platform/replay/state_hash.h"
#include "platform/savegame/snapshot_database.h"

namespace sk {

std::uint64_t hash_saves(const std::filesystem::path& saves_folder) {
  StateHasher h;
  const std::filesystem::path file = saves_folder / SnapshotDatabase::kFileName;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return h.value();
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  const bool opened =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT name, body FROM snapshots ORDER BY name", -1, &rows,
                         nullptr) == SQLITE_OK;
  if (opened) {
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW)
      for (int column = 0; column < 2; ++column)
        h.text(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)),
                                static_cast<std::size_t>(sqlite3_column_bytes(rows, column))));
    // Rows read before the failure stay in the hash, so the marker is what sets a broken read
    // apart from a shorter table.
    if (step != SQLITE_DONE) h.text("unreadable");
  } else {
    h.text("unreadable");
  }
  // The statement goes first, as an unfinalized one keeps the connection from closing. Both calls
  // accept null.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return h.value();
}

}  // namespace sk
