#pragma once
// Giving a full disk back the room our write-ahead log took.
struct sqlite3;

namespace sk::sqlite {

/// After a write `db` refused with `rc`: when the disk was full or would not write, folds the
/// log into the file and cuts it back to nothing, so the write may be tried again. Does not
/// wait for another program reading the file. False when there was nothing to try or the log
/// could not be folded.
bool give_room_back(sqlite3* db, int rc);

}  // namespace sk::sqlite
