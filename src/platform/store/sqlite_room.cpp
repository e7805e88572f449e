#include "platform/store/sqlite_room.h"

#include "platform/store/sqlite_handle.h"

namespace sk::sqlite {

bool give_room_back(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  if (db == nullptr || (primary != SQLITE_FULL && primary != SQLITE_IOERR)) return false;
  // A reader keeps the log from being cut; the game does not stall a frame waiting for it.
  sqlite3_busy_timeout(db, 0);
  // The file grows in chunks with room for the log's pages (see `open_sqlite_file`), so folding
  // seldom needs room the log has not taken.
  const bool folded = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                                nullptr) == SQLITE_OK;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return folded;
}

}  // namespace sk::sqlite
