#include "platform/savegame/snapshot_connection.h"

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/savegame/snapshot_schema.h"
#include "platform/services/log.h"
#include "platform/store/damaged_file.h"

namespace sk {
namespace {

// Long enough to ride out another process's commit, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 1000;

struct Opened {
  sqlite::Connection db;
  std::string error;  // empty when `db` is usable
  int rc = SQLITE_OK;
};

Opened open_connection(const std::string& file, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  sqlite::Connection db(raw);
  if (rc != SQLITE_OK)
    return {nullptr, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return {std::move(db), {}, SQLITE_OK};
}

// WAL makes each save one commit that a killed process never leaves half done. NORMAL syncs
// the log at checkpoints only: a power cut may lose the last saves but never corrupts the file,
// and a save does not stall a frame on a phone's flash.
void configure(sqlite3* db, std::string_view name) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    Log::warning(
        fmt::format("save game {}: the file is read-only; saves in this run will fail", name));
    return;
  }
  std::string mode = "unknown";
  std::string error;
  if (sqlite::Statement statement = sqlite::prepare(db, "PRAGMA journal_mode = WAL", error);
      statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (text != nullptr) mode = text;
  }
  if (mode != "wal")
    Log::warning(fmt::format(
        "save game {}: could not switch to WAL mode (left in \"{}\" mode); saves still commit "
        "whole",
        name, mode));
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

SnapshotConnection in_memory(std::string_view name, std::string_view problem,
                             std::filesystem::path damaged_copy = {}) {
  Log::error(fmt::format(
      "save game {}: {}; keeping snapshots in memory for this run, they are lost when the game "
      "closes",
      name, problem));
  Opened opened = open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Memory is only short when the whole game is: nothing better is left to do.
  if (!opened.db || !snapshot_schema::create(opened.db.get()).empty())
    Log::error(fmt::format("save game {}: no snapshot can be kept at all in this run", name));
  return {std::move(opened.db), true, std::move(damaged_copy)};
}

// A new save database at `file`, which must not hold one: the file is missing or is empty.
std::string create_database(const std::string& file, sqlite::Connection& db) {
  if (!db) {
    Opened opened = open_connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!opened.db) return opened.error;
    db = std::move(opened.db);
  }
  configure(db.get(), file);
  return snapshot_schema::create(db.get());
}

// `file` must be closed: it moves.
SnapshotConnection replace_damaged(const std::filesystem::path& file, std::string_view problem) {
  const std::string name = file.string();
  const SetAside aside = set_aside_damaged(file);
  if (!aside.error.empty()) return in_memory(name, fmt::format("{}, and {}", problem, aside.error));
  sqlite::Connection fresh;
  if (std::string error = create_database(name, fresh); !error.empty())
    return in_memory(name,
                     fmt::format("{}; kept it as {}, but could not create a new one: {}", problem,
                                 aside.aside.string(), error),
                     aside.aside);
  Log::error(fmt::format("save game {}: {}; kept it as {} and started a new, empty one", name,
                         problem, aside.aside.string()));
  return {std::move(fresh), false, aside.aside};
}

SnapshotConnection open_existing(const std::filesystem::path& file) {
  const std::string name = file.string();
  snapshot_schema::Check check;
  {
    // Checked through a read-only connection: closing a writable one would fold or delete
    // the file's write-ahead log, and a damaged file must go aside exactly as it was.
    Opened reader = open_connection(name, SQLITE_OPEN_READONLY);
    if (!reader.db) {
      if (const int primary = reader.rc & 0xff; primary == SQLITE_BUSY || primary == SQLITE_NOMEM)
        return in_memory(name, "could not be opened just now: " + reader.error);
      return replace_damaged(file, "could not be opened: " + reader.error);
    }
    check = snapshot_schema::check(reader.db.get());
  }
  switch (check.verdict) {
    case snapshot_schema::Verdict::valid:
    case snapshot_schema::Verdict::empty:
      break;
    case snapshot_schema::Verdict::damaged:
      return replace_damaged(file, "is not a save database: " + check.problem);
    case snapshot_schema::Verdict::unavailable:
      return in_memory(name, "could not be read just now: " + check.problem);
  }

  // No CREATE: a file that vanished since the check must not come back empty unnoticed.
  Opened opened = open_connection(name, SQLITE_OPEN_READWRITE);
  if (!opened.db) return in_memory(name, "could not be opened: " + opened.error);
  if (check.verdict == snapshot_schema::Verdict::empty) {
    if (std::string error = create_database(name, opened.db); !error.empty())
      return in_memory(name, "could not make a save database in the empty file: " + error);
    return {std::move(opened.db), false, {}};
  }
  configure(opened.db.get(), name);
  return {std::move(opened.db), false, {}};
}

}  // namespace

SnapshotConnection open_snapshot_connection(const std::filesystem::path& given) {
  std::error_code error;
  // SQLite reads a name that starts with "file:" as a URI with options; an absolute path never
  // does, so a save folder chosen by the player stays a folder.
  const std::filesystem::path file = std::filesystem::absolute(given, error);
  if (error) return in_memory(given.string(), "could not be located: " + error.message());
  const std::string name = file.string();
  std::filesystem::create_directories(file.parent_path(), error);
  if (error)
    return in_memory(name, fmt::format("could not create its folder {}: {}",
                                       file.parent_path().string(), error.message()));

  const auto status = std::filesystem::symlink_status(file, error);
  if (status.type() != std::filesystem::file_type::not_found) {
    if (error) return in_memory(name, "could not be looked at: " + error.message());
    return open_existing(file);
  }
  sqlite::Connection db;
  if (std::string create_error = create_database(name, db); !create_error.empty())
    return in_memory(name, "could not be created: " + create_error);
  Log::info(fmt::format("save game {}: created a new save database", name));
  return {std::move(db), false, {}};
}

}  // namespace sk
