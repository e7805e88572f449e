#pragma once
// What an SQLite failure says about the file: damage, a moment's contention, or a disk or a
// folder that refuses (full, read-only, not ours to open). Only damage sets a file aside.
#include <string>

struct sqlite3;

namespace sk {

enum class SqliteFault {
  none,
  damage,  ///< the bytes are wrong: not a database, corrupt
  busy,    ///< locked by another process or out of memory just now
  access,  ///< the disk or the folder refuses: full, read-only, no permission, I/O error
};

/// The kind of failure behind a result code (primary or extended).
SqliteFault fault_of(int rc);

/// What the system said about the last failure on `db`, in the player's terms ("the disk is
/// full", "permission denied", "the file system is read-only"); empty when it said nothing.
std::string system_reason(sqlite3* db);

/// SQLite's message for the last failure on `db`, followed by the system's reason when there
/// is one: "unable to open database file (permission denied)".
std::string failure_text(sqlite3* db);

}  // namespace sk
