/*
 * Turns an SQLite file into text lines that can be compared, and falls back on a recovered copy
 * when the live file cannot be read. dump_file opens a file and read_all writes one line per table
 * name and one per row; the public dump functions differ in the path and the open flags they hand
 * over. integrity_of_copy looks at the copy that dump_as_reopened leaves in the scratch folder, so
 * it has to run afterwards with the same arguments. stored_value parses the row format written by
 * read_all and value_text, so these three must change together.
 */
#include "crash/database_dump.h"

#include <sqlite3.h>

#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace sk::crash {
namespace {

// Any lock held by the stopped game: SQLITE_BUSY and its extended codes, SQLITE_LOCKED, and
// SQLITE_PROTOCOL, which a reader gets while the log's index is being changed under it.
bool is_busy(int rc) {
  // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, which is SQLITE_BUSY.
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || rc == SQLITE_PROTOCOL;
}

// A value on one line, so that a row is one line of the dump however many lines its text
// holds (a snapshot is JSON over many lines): a changed snapshot is one changed row.
std::string one_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // The backslash is doubled so that a real line break and a typed backslash followed by an n
    // still give different text.
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string value_text(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return fmt::format("int {}", sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
      // Seventeen significant digits keep any two different finite doubles apart, while 12.5 still
      // prints as 12.5.
      return fmt::format("float {:.17g}", sqlite3_column_double(row, column));
    case SQLITE_TEXT:
      return "text " + one_line(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
    case SQLITE_BLOB: {
      // Byte for byte, shortened to a checksum: snapshots are large.
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
      const int size = sqlite3_column_bytes(row, column);
      std::uint64_t hash = 1469598103934665603ull;
      // An empty blob may come back as a null pointer; size is then 0 and the loop does not touch
      // it.
      for (int i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
      return fmt::format("blob {} {:016x}", size, hash);
    }
    default:
      return "null";
  }
}

struct Reading {
  int rc = SQLITE_OK;
  std::string error;
};

// Every row of every table, in one read transaction so the tables agree.
Reading read_all(sqlite3* db, std::string& out) {
  Reading result;
  // Copies the message at once, because the ROLLBACK that follows a failure would replace it in
  // the connection.
  auto fail = [&](int rc) {
    result.rc = rc;
    result.error = sqlite3_errmsg(db);
    return result;
  };
  // A plain BEGIN takes no lock yet; the first SELECT below fixes the snapshot that the later ones
  // share.
  if (int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail(rc);
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  int rc = sqlite3_prepare_v2(
      db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &list, nullptr);
  // SQLITE_ROW here only means "ready to step". The loop ends with SQLITE_DONE on success, so any
  // other code, from the prepare or from a step, is a failure.
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(list)) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  if (rc != SQLITE_DONE) {
    fail(rc);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  }
  for (const std::string& table : tables) {
    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(db, fmt::format("SELECT * FROM \"{}\"", table).c_str(), -1, &rows,
                            nullptr);
    // Sorts by every column position, "1, 2" for a table of two, so the dump does not depend on
    // the order in which rows are stored. The first statement is prepared only to count the
    // columns and is never stepped.
    std::string order;
    for (int c = 0; rc == SQLITE_OK && c < sqlite3_column_count(rows); ++c)
      order += fmt::format("{}{}", c == 0 ? "" : ", ", c + 1);
    sqlite3_finalize(rows);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db,
                              fmt::format("SELECT * FROM \"{}\" ORDER BY {}", table, order).c_str(),
                              -1, &rows, nullptr);
    out += fmt::format("table {}\n", table);
    if (rc == SQLITE_OK) rc = SQLITE_ROW;
    while (rc == SQLITE_ROW && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
      // The leading space marks a row, and stored_value searches for it.
      out += " ";
      for (int c = 0; c < sqlite3_column_count(rows); ++c)
        out += fmt::format("{}{}", c == 0 ? "" : " | ", value_text(rows, c));
      out += "\n";
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) {
      fail(rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return result;
}

DatabaseDump dump_file(const std::filesystem::path& file, int flags) {
  DatabaseDump dump;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    dump.text = "absent";
    return dump;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    const Reading reading = read_all(db, dump.text);
    rc = reading.rc;
    dump.error = reading.error;
  } else {
    // SQLite usually hands back a handle even when opening fails, so the message comes from it,
    // and the close below runs on both paths.
    dump.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
  sqlite3_close(db);
  // Some tables may already be in the text when a later one fails, so a partial dump is dropped.
  // The error is set for a lock too, since dump_committed tests only that field.
  if (rc != SQLITE_OK) {
    dump.busy = is_busy(rc);
    if (dump.error.empty()) dump.error = sqlite3_errstr(rc);
    dump.text.clear();
  }
  return dump;
}

std::filesystem::path copy_in(const std::filesystem::path& file,
                              const std::filesystem::path& scratch) {
  return scratch / file.filename();
}

}  // namespace

DatabaseDump dump_live(const std::filesystem::path& file) {
  return dump_file(file, SQLITE_OPEN_READONLY);
}

// The files are copied one after another, so they agree with each other only while nobody writes
// to the original.
DatabaseDump dump_as_reopened(const std::filesystem::path& file,
                              const std::filesystem::path& scratch) {
  std::error_code error;
  std::filesystem::create_directories(scratch, error);
  const std::filesystem::path copy = copy_in(file, scratch);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path from = file;
    from += suffix;
    std::filesystem::path to = copy;
    to += suffix;
    // Removed even when the source has no such file: a journal left by an earlier copy could
    // otherwise be replayed into this one.
    std::filesystem::remove(to, error);
    // The index of the log is rebuilt by whoever opens the file first after a kill.
    if (std::string_view(suffix) == "-shm") continue;
    if (std::filesystem::exists(from, error))
      std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                 error);
  }
  if (!std::filesystem::exists(file, error)) {
    DatabaseDump absent;
    absent.text = "absent";
    return absent;
  }
  // Opened for writing because rolling back a journal changes the database file.
  return dump_file(copy, SQLITE_OPEN_READWRITE);
}

DatabaseDump dump_committed(const std::filesystem::path& file,
                            const std::filesystem::path& scratch) {
  DatabaseDump live = dump_live(file);
  // A missing file also returns here, as "absent" with no error, and leaves the scratch folder
  // untouched.
  if (live.error.empty()) return live;
  // The stopped game holds a lock, or left a journal a reader may not replay: its files, as
  // they stand, are what the next start recovers.
  DatabaseDump copy = dump_as_reopened(file, scratch);
  // Keeps the lock state of the live file, which the copy cannot show.
  copy.busy = live.busy;
  copy.read_from_copy = true;
  return copy;
}

std::string integrity_of_copy(const std::filesystem::path& file,
                              const std::filesystem::path& scratch) {
  const std::filesystem::path copy = copy_in(file, scratch);
  std::error_code error;
  // A database that did not exist leaves no copy behind, and that counts as intact.
  if (!std::filesystem::exists(copy, error)) return "ok";
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = db != nullptr ? sqlite3_errmsg(db) : "cannot be opened";
  } else {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {  // rc stays SQLITE_OK
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      result += fmt::format("{}{}", result.empty() ? "" : "; ", text != nullptr ? text : "");
    }
    if (rc != SQLITE_OK) result = sqlite3_errmsg(db);
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result.empty() ? "no answer" : result;
}

std::optional<std::string> stored_value(const std::string& dump, const std::string& key) {
  const std::string start = fmt::format(" text {} | ", key);
  // A match counts only at the start of a line, so a key that appears as text in a later column is
  // passed over.
  std::size_t at = dump.find(start);
  while (at != std::string::npos && at != 0 && dump[at - 1] != '\n') at = dump.find(start, at + 1);
  if (at == std::string::npos) return std::nullopt;
  at += start.size();
  const std::size_t end = dump.find('\n', at);
  // "text float | float 12.5": the stored type, then the value.
  std::string row = dump.substr(at, end - at);
  // With two columns the rest of the row is "float 12.5" and has no bar, so it is returned whole;
  // with three, the part up to the first bar is cut off.
  const std::size_t bar = row.find(" | ");
  return bar == std::string::npos ? row : row.substr(bar + 3);
}

}  // namespace sk::crash
