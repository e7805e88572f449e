#include "platform/store/sqlite_layout.h"

#include <fmt/format.h>

#include "platform/store/sqlite_fault.h"
#include "platform/store/sqlite_handle.h"

namespace sk::sqlite_layout {
namespace {

Check failure(sqlite3* db, int rc, std::string_view what) {
  Verdict verdict = Verdict::damaged;
  if (const SqliteFault fault = fault_of(rc); fault == SqliteFault::busy)
    verdict = Verdict::unavailable;
  else if (fault == SqliteFault::access)
    verdict = Verdict::inaccessible;
  return {verdict, fmt::format("{} failed: {}", what, failure_text(db)), nullptr,
          rc == SQLITE_READONLY_ROLLBACK};
}

// The integrity check's findings, a few of them on one line for the log; "ok" when none.
int integrity_report(sqlite3* db, std::string& report) {
  constexpr int kShown = 4;
  std::string error;
  sqlite::Statement statement =
      sqlite::prepare(db, fmt::format("PRAGMA integrity_check({})", kShown + 1), error);
  if (!statement) return sqlite3_errcode(db);
  int rows = 0;
  int rc = SQLITE_OK;
  report.clear();
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (++rows > kShown) {
      report += "; ...";
      continue;
    }
    if (!report.empty()) report += "; ";
    report += text != nullptr ? text : "";
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs a query and hands its first row, if any, to `read`.
template <class Read>
int first_row(sqlite3* db, std::string_view sql, Read read) {
  std::string error;
  sqlite::Statement statement = sqlite::prepare(db, sql, error);
  if (!statement) return sqlite3_errcode(db);
  int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) read(statement.get());
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int first_int(sqlite3* db, std::string_view sql, int& out) {
  out = 0;
  return first_row(db, sql, [&](sqlite3_stmt* row) { out = sqlite3_column_int(row, 0); });
}

}  // namespace

Check check(sqlite3* db, const SqliteLayout& layout) {
  // The first read also finds out whether the file is an SQLite database at all.
  // The store is small, so the full check costs little; the quick one misses keys out of order,
  // which hide the keys around them.
  std::string integrity;
  if (int rc = integrity_report(db, integrity); rc != SQLITE_OK)
    return failure(db, rc, "reading the file");
  if (integrity != "ok") return {Verdict::damaged, "fails the integrity check: " + integrity};

  int application_id = 0;
  int version = 0;
  if (int rc = first_int(db, "PRAGMA application_id", application_id); rc != SQLITE_OK)
    return failure(db, rc, "reading the owner mark");
  if (int rc = first_int(db, "PRAGMA user_version", version); rc != SQLITE_OK)
    return failure(db, rc, "reading the layout version");

  std::string error;
  sqlite::Statement objects =
      sqlite::prepare(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name", error);
  if (!objects) return failure(db, sqlite3_errcode(db), "reading the tables");
  int count = 0;
  bool has_table = false;
  std::string table_text;
  // The primary key's own index, when the table has one, is part of the table.
  const std::string own_index = fmt::format("sqlite_autoindex_{}_1", layout.table);
  std::string names;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    auto column = [&](int i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), i));
      return std::string_view(text != nullptr ? text : "");
    };
    if (!names.empty()) names += ", ";
    names += fmt::format("{} \"{}\"", column(0), column(1));
    if (column(0) == "index" && column(1) == own_index) continue;
    ++count;
    if (column(0) == "table" && column(1) == layout.table) {
      has_table = true;
      table_text = column(2);
    }
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading the tables");

  if (application_id != layout.application_id) {
    if (count == 0 && application_id == 0 && version == 0) return {Verdict::empty, {}};
    if (count == 0) return {Verdict::damaged, "belongs to another application (nothing in it)"};
    return {Verdict::damaged, "belongs to another application (holds " + names + ")"};
  }
  if (version > layout.version)
    return {Verdict::damaged,
            fmt::format("was written by a newer version of the game (layout {})", version)};
  if (count == 1 && has_table) {
    if (version == layout.version && table_text == layout.create_table) return {Verdict::valid, {}};
    for (const SqliteEarlierLayout& earlier : layout.earlier)
      if (version == earlier.version && table_text == earlier.create_table)
        return {Verdict::valid, {}, &earlier};
  }
  return {Verdict::damaged, fmt::format("has an unexpected layout (version {}, holds {})", version,
                                        names.empty() ? "nothing" : names)};
}

namespace {
// Runs a script that holds one transaction; on failure it is rolled back and its reason given.
std::string run_transaction(sqlite3* db, const std::string& script) {
  char* message = nullptr;
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
  std::string error = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return error;
}
}  // namespace

std::string create(sqlite3* db, const SqliteLayout& layout) {
  return run_transaction(
      db, fmt::format(
              "BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
              layout.create_table, layout.application_id, layout.version));
}

std::string upgrade(sqlite3* db, const SqliteLayout& layout, const SqliteEarlierLayout& from) {
  // SQLite cannot change a table's checks in place: the rows move to a table made anew.
  return run_transaction(
      db,
      fmt::format("BEGIN IMMEDIATE; ALTER TABLE {0} RENAME TO {0}_layout_{1}; {2}; "
                  "INSERT INTO {0} ({3}) SELECT {3} FROM {0}_layout_{1}; "
                  "DROP TABLE {0}_layout_{1}; PRAGMA user_version = {4}; COMMIT;",
                  layout.table, from.version, layout.create_table, from.columns, layout.version));
}

}  // namespace sk::sqlite_layout
