/*
 * Judges whether an open SQLite connection holds a usable save database, and lays out a new one.
 * The check gathers facts from broad to narrow (integrity, the two header numbers, the schema
 * objects) and weighs them together only at the end. Creation writes the same statement and
 * constants the check compares against, so a changed table text makes files written before it
 * fail. An error from SQLite itself ends the check early with its own verdict.
 */
#include "platform/savegame/snapshot_schema.h"

#include <string_view>

#include <fmt/format.h>

#include "platform/store/sqlite_handle.h"

namespace sk::snapshot_schema {
namespace {

// Compared word for word with the text SQLite keeps for the table, so any other shape of a
// table of the same name is caught. A body is one snapshot's JSON text.
constexpr std::string_view kCreateSnapshots =
    "CREATE TABLE snapshots (name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)";

// SQLite's integrity report runs over many lines; the log keeps the start of it on one.
std::string one_line(std::string_view report) {
  // Counts bytes of the report, not of the result: 200 bytes with 3 newlines become 203, and "..."
  // follows if more was cut off.
  constexpr std::size_t kMaxLength = 200;
  std::string line;
  for (char c : report.substr(0, kMaxLength))
    line += c == '\n' ? std::string("; ") : std::string(1, c);
  if (report.size() > kMaxLength) line += "...";
  return line;
}

// Takes its text from the connection's latest error, so it has to run before `db` is used for
// anything else.
Check failure(sqlite3* db, int rc, std::string_view what) {
  // Extended codes keep the primary one in their low byte: SQLITE_BUSY_SNAPSHOT is 517 (0x205),
  // which masks to 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  const bool transient =
      primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
  // A lock or a memory shortage says nothing about the file itself, so it must not be reported as
  // damage.
  return {transient ? Verdict::unavailable : Verdict::damaged,
          fmt::format("{} failed: {}", what, sqlite3_errmsg(db))};
}

// The view points into memory the statement owns and ends with the next step or the statement
// itself; copy what has to last. NULL reads as empty, as with the `sql` of an automatic index.
std::string_view column_text(sqlite3_stmt* row, int i) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// Runs a query and hands its first row, if any, to `read`.
template <class Read>
int first_row(sqlite3* db, std::string_view sql, Read read) {
  std::string error;
  sqlite::Statement statement = sqlite::prepare(db, sql, error);
  if (!statement) return sqlite3_errcode(db);
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) read(statement.get());
  // No row counts as success too, and the caller's variable then keeps its initial value. For the
  // integrity query that is an empty text, which is not "ok" and so still ends as damaged.
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

Check check(sqlite3* db) {
  // The first read also finds out whether the file is an SQLite database at all.
  std::string integrity;
  if (int rc = first_row(db, "PRAGMA quick_check",
                         [&](sqlite3_stmt* row) { integrity = column_text(row, 0); });
      rc != SQLITE_OK)
    return failure(db, rc, "reading the file");
  if (integrity != "ok")
    return {Verdict::damaged, "fails the integrity check: " + one_line(integrity)};

  int application_id = 0;
  int version = 0;
  if (int rc = first_row(db, "PRAGMA application_id",
                         [&](sqlite3_stmt* row) { application_id = sqlite3_column_int(row, 0); });
      rc != SQLITE_OK)
    return failure(db, rc, "reading the owner mark");
  if (int rc = first_row(db, "PRAGMA user_version",
                         [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
      rc != SQLITE_OK)
    return failure(db, rc, "reading the layout version");

  std::string error;
  sqlite::Statement objects =
      sqlite::prepare(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name", error);
  if (!objects) return failure(db, sqlite3_errcode(db), "reading the tables");
  int count = 0;
  bool snapshots_match = false;
  std::string names;
  int rc = SQLITE_OK;
  // `type` and `name` are valid only until the next step, which is why they are formatted into
  // `names` within the same turn.
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string_view type = column_text(objects.get(), 0);
    const std::string_view name = column_text(objects.get(), 1);
    // For the expected layout the table makes this 1, its key index 2, and the line below takes it
    // back to 1. Any further table, index, view or trigger leaves it above 1 and fails the check.
    ++count;
    if (!names.empty()) names += ", ";
    names += fmt::format("{} \"{}\"", type, name);
    // The primary key's own index is part of the table.
    if (type == "index" && name == "sqlite_autoindex_snapshots_1") --count;
    snapshots_match = snapshots_match || (type == "table" && name == "snapshots" &&
                                          column_text(objects.get(), 2) == kCreateSnapshots);
  }
  // The loop also ends on an error, and a list cut short must not be judged as if it were whole.
  if (rc != SQLITE_DONE) return failure(db, rc, "reading the tables");

  // Ownership is settled before the version, since another application's version number means
  // nothing here.
  if (application_id != kApplicationId) {
    // A new SQLite file has zero in both header fields and no objects; only that combination
    // counts as empty. A nonzero number alone already marks the file as someone else's.
    if (names.empty() && application_id == 0 && version == 0) return {Verdict::empty, {}};
    if (names.empty()) return {Verdict::damaged, "belongs to another application (nothing in it)"};
    return {Verdict::damaged, "belongs to another application (holds " + names + ")"};
  }
  // Tested before the general mismatch so that a later layout gets its own message, whatever
  // tables it holds.
  if (version > kVersion)
    return {Verdict::damaged,
            fmt::format("was written by a newer version of the game (layout {})", version)};
  if (version != kVersion || count != 1 || !snapshots_match)
    return {Verdict::damaged, fmt::format("has an unexpected layout (version {}, holds {})",
                                          version, names.empty() ? "nothing" : names)};
  return {Verdict::valid, {}};
}

std::string create(sqlite3* db) {
  const std::string script = fmt::format(
      "BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
      kCreateSnapshots, kApplicationId, kVersion);
  char* message = nullptr;
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
  // The text is copied before its buffer is freed, and before the rollback replaces the
  // connection's error.
  std::string error = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  // sqlite3_exec stops at the failing statement, which can leave the transaction open. The
  // rollback's own result is ignored, as it also fails when BEGIN did not succeed.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return error;
}

}  // namespace sk::snapshot_schema
