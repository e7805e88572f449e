#include "platform/store/sqlite_room.h"

#include <cstdint>
#include <string>
#include <system_error>

#include "platform/store/sqlite_handle.h"

namespace sk::sqlite {
namespace {

// Below this much free room, the store's and the saves' logs at SQLite's own pace (4 MB each)
// would take a good part of it.
constexpr std::uintmax_t kShortOfRoomBytes = 64u * 1024u * 1024u;
constexpr int kLogPagesWithRoom = 1000;
constexpr int kLogPagesShortOfRoom = 64;
// Cut back to this when it starts over, so a log that grew once does not keep its room.
constexpr int kLogBytesKeptWithRoom = 4 * 1024 * 1024;
constexpr int kLogBytesKeptShortOfRoom = 256 * 1024;
// A fold writes the log's pages into room the file already has, unless it grew past a chunk.
constexpr int kFileChunkBytes = 64 * 1024;

}  // namespace

void keep_log_within_room(sqlite3* db, const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(file.parent_path(), error);
  const bool short_of_room = error || space.available < kShortOfRoomBytes;
  sqlite3_wal_autocheckpoint(db, short_of_room ? kLogPagesShortOfRoom : kLogPagesWithRoom);
  const std::string limit =
      "PRAGMA journal_size_limit = " +
      std::to_string(short_of_room ? kLogBytesKeptShortOfRoom : kLogBytesKeptWithRoom);
  sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr);
  int chunk = kFileChunkBytes;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
}

bool give_room_back(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  if (db == nullptr || (primary != SQLITE_FULL && primary != SQLITE_IOERR)) return false;
  // A reader keeps the log from being cut; the game does not stall a frame waiting for it.
  sqlite3_busy_timeout(db, 0);
  const bool folded = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                                nullptr) == SQLITE_OK;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return folded;
}

}  // namespace sk::sqlite
