#pragma once
// Keeping our write-ahead logs within the room the disk has, and giving it back when a write
// is refused.
#include <filesystem>

struct sqlite3;

namespace sk::sqlite {

/// Sets how large the log of `db` (the file `file`) may grow: SQLite's own pace (folded into
/// the file every 1,000 pages, 4 MB) where the disk has room to spare, a fold every 64 pages
/// where it has little, so that the log never fills a small disk. Either way the log is cut
/// back when it starts over, and the file grows in chunks with room for the log's pages.
void keep_log_within_room(sqlite3* db, const std::filesystem::path& file);

/// After a write `db` refused with `rc`: when the disk was full or would not write, folds the
/// log into the file and cuts it back to nothing, so the write may be tried again. Does not
/// wait for another program reading the file. False when there was nothing to try or the log
/// could not be folded.
bool give_room_back(sqlite3* db, int rc);

}  // namespace sk::sqlite
