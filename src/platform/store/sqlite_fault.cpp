#include "platform/store/sqlite_fault.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace sk {

SqliteFault fault_of(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return SqliteFault::none;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
      return SqliteFault::busy;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
      return SqliteFault::access;
    default:
      // SQLITE_CORRUPT, SQLITE_NOTADB, a schema SQLite cannot read, and anything else it
      // refuses the bytes for.
      return SqliteFault::damage;
  }
}

std::string system_reason(sqlite3* db) {
  if (db == nullptr) return {};
  // SQLite records the system's error for these two only, and keeps it until the next one.
  const int primary = sqlite3_errcode(db) & 0xff;
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR) return {};
  const int error = sqlite3_system_errno(db);
  switch (error) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "the file system is read-only";
    case EIO:
      return "an input/output error";
    default:
      return std::strerror(error);
  }
}

std::string failure_text(sqlite3* db) {
  if (db == nullptr) return "no database could be opened";
  const std::string reason = system_reason(db);
  if (reason.empty()) return sqlite3_errmsg(db);
  return fmt::format("{} ({})", sqlite3_errmsg(db), reason);
}

}  // namespace sk
