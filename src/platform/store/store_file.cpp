#include "platform/store/store_file.h"

#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/services/log.h"
#include "platform/store/damaged_file.h"
#include "platform/store/store_schema.h"

namespace sk {
namespace {

// Long enough to ride out another process's commit, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 1000;

struct Opened {
  sqlite::Connection db;
  std::string error;  // empty when `db` is usable
  int rc = SQLITE_OK;
};

Opened open_connection(const std::filesystem::path& file, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  sqlite::Connection db(raw);
  if (rc != SQLITE_OK)
    return {nullptr, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return {std::move(db), {}, SQLITE_OK};
}

// WAL keeps every commit in the file the moment it returns, while the game goes on reading.
// NORMAL syncs the log to the disk at checkpoints, not at every commit: a killed process loses
// nothing it committed; a power cut or OS crash may lose the last commits but never corrupts
// the file. A sync per write would stall a frame on a phone's flash for each stored key.
void configure(sqlite3* db, std::string_view name) {
  if (sqlite3_db_readonly(db, "main") == 1) return;
  std::string mode = "unknown";
  std::string error;
  if (sqlite::Statement statement = sqlite::prepare(db, "PRAGMA journal_mode = WAL", error);
      statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (text != nullptr) mode = text;
  }
  if (mode != "wal")
    Log::warning(
        fmt::format("store {}: could not switch to WAL mode (left in \"{}\" mode); "
                    "writes still commit at once",
                    name, mode));
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

StoreFile in_memory(std::string_view name, std::string_view problem,
                    std::filesystem::path damaged_copy = {}) {
  std::string line = fmt::format(
      "store {}: {}; keeping the game's state in memory for this run, nothing will be saved", name,
      problem);
  Log::error(line);
  return {nullptr, StoreOpenOutcome::in_memory, std::move(line), std::move(damaged_copy)};
}

// A new store at `file`, which must not hold one: the file is created or is an empty database.
std::string create_store(const std::filesystem::path& file, sqlite::Connection& db) {
  if (!db) {
    Opened opened = open_connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!opened.db) return opened.error;
    db = std::move(opened.db);
  }
  configure(db.get(), file.string());
  return store_schema::create(db.get());
}

// `file` must be closed: it moves.
StoreFile replace_damaged(const std::filesystem::path& file, std::string_view problem) {
  const std::string name = file.string();
  SetAside aside = set_aside_damaged(file);
  if (!aside.error.empty()) return in_memory(name, fmt::format("{}, and {}", problem, aside.error));
  sqlite::Connection fresh;
  if (std::string error = create_store(file, fresh); !error.empty())
    return in_memory(name,
                     fmt::format("{}; kept it as {}, but could not create a new store: {}", problem,
                                 aside.aside.string(), error),
                     aside.aside);
  std::string line = fmt::format("store {}: {}; kept it as {} and started a new, empty store", name,
                                 problem, aside.aside.string());
  Log::error(line);
  return {std::move(fresh), StoreOpenOutcome::replaced_damaged, std::move(line), aside.aside};
}

StoreFile open_existing(const std::filesystem::path& file) {
  const std::string name = file.string();
  store_schema::Check check;
  {
    // Checked through a read-only connection: closing a writable one would fold or delete
    // the file's write-ahead log, and a damaged file must go aside exactly as it was.
    Opened reader = open_connection(file, SQLITE_OPEN_READONLY);
    if (!reader.db) {
      if (int primary = reader.rc & 0xff; primary == SQLITE_BUSY || primary == SQLITE_NOMEM)
        return in_memory(name, "could not be opened just now: " + reader.error);
      return replace_damaged(file, "could not be opened: " + reader.error);
    }
    check = store_schema::check(reader.db.get());
  }
  switch (check.verdict) {
    case store_schema::Verdict::valid:
    case store_schema::Verdict::empty:
      break;
    case store_schema::Verdict::damaged:
      return replace_damaged(file, "is not a valid store: " + check.problem);
    case store_schema::Verdict::unavailable:
      return in_memory(name, "could not be read just now: " + check.problem);
  }

  // No CREATE: a file that vanished since the check must not come back empty unnoticed.
  Opened opened = open_connection(file, SQLITE_OPEN_READWRITE);
  if (!opened.db) return in_memory(name, "could not be opened: " + opened.error);
  if (check.verdict == store_schema::Verdict::empty) {
    if (std::string error = create_store(file, opened.db); !error.empty())
      return in_memory(name, "could not create a store in the empty database: " + error);
    Log::info(fmt::format("store {}: created a new store", name));
    return {std::move(opened.db), StoreOpenOutcome::created, {}, {}};
  }
  configure(opened.db.get(), name);
  if (sqlite3_db_readonly(opened.db.get(), "main") == 1) {
    std::string line = fmt::format(
        "store {}: the file is read-only; changes made in this run will not be saved", name);
    Log::warning(line);
    return {std::move(opened.db), StoreOpenOutcome::read_only, std::move(line), {}};
  }
  return {std::move(opened.db), StoreOpenOutcome::opened, {}, {}};
}

}  // namespace

StoreFile open_store_file(const std::filesystem::path& given) {
  std::error_code error;
  // SQLite reads a name that starts with "file:" as a URI with options; an absolute path never
  // does, so a folder chosen on the command line stays a folder.
  const std::filesystem::path file = std::filesystem::absolute(given, error);
  const std::string name = file.string();
  if (error) return in_memory(given.string(), "could not be located: " + error.message());
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error)
    return in_memory(name, fmt::format("could not create its folder {}: {}",
                                       file.parent_path().string(), error.message()));

  auto status = std::filesystem::symlink_status(file, error);
  if (error && status.type() != std::filesystem::file_type::not_found)
    return in_memory(name, "could not be looked at: " + error.message());
  if (status.type() != std::filesystem::file_type::not_found) return open_existing(file);

  sqlite::Connection db;
  if (std::string create_error = create_store(file, db); !create_error.empty())
    return in_memory(name, "could not be created: " + create_error);
  Log::info(fmt::format("store {}: created a new store", name));
  return {std::move(db), StoreOpenOutcome::created, {}, {}};
}

}  // namespace sk
