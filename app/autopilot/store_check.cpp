/*
 * Runs SQLite's integrity check on one database file and turns the outcome, a missing file or a
 * failed opening included, into text for the report.
 */
#include "app/autopilot/store_check.h"

#include <sqlite3.h>

namespace sk::autopilot {

std::string integrity_of(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return "missing";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::string why = db != nullptr ? sqlite3_errmsg(db) : "cannot be opened";
    // SQLite can hand back a handle even when opening fails, so the message is copied into `why`
    // before the close frees it; closing null does nothing.
    sqlite3_close(db);
    return why;
  }
  std::string result;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
    result = sqlite3_errmsg(db);
  } else {
    // One row "ok", or one row per problem found.
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (!result.empty()) result += "; ";
      result += text != nullptr ? text : "";
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result.empty() ? "no answer" : result;
}

}  // namespace sk::autopilot
