#include "platform/store/sqlite_file.h"

#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/services/log.h"
#include "platform/store/damaged_file.h"

namespace sk {
namespace {

using sqlite_layout::Verdict;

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

/// One file being opened: its name, its layout, and the lines it logs.
class Opening {
 public:
  Opening(std::filesystem::path file, const SqliteLayout& layout)
      : file_(std::move(file)), name_(file_.string()), layout_(layout) {}

  SqliteFile run();
  SqliteFile in_memory(std::string_view problem, std::filesystem::path damaged_copy = {}) const;

 private:
  std::string line(std::string_view what) const {
    return fmt::format("{} {}: {}", layout_.log_name, name_, what);
  }
  void configure(sqlite3* db) const;
  std::string create(sqlite::Connection& db) const;
  SqliteFile replace_damaged(std::string_view problem) const;
  SqliteFile open_existing() const;
  void upgrade(sqlite3* db, const SqliteEarlierLayout& from) const;

  std::filesystem::path file_;
  std::string name_;
  const SqliteLayout& layout_;
};

SqliteFile Opening::in_memory(std::string_view problem, std::filesystem::path damaged_copy) const {
  std::string text = line(fmt::format("{}; {}", problem, layout_.memory_note));
  Log::error(text);
  return {nullptr, SqliteFileOutcome::in_memory, std::move(text), std::move(damaged_copy)};
}

// WAL keeps every commit in the file the moment it returns, while the game goes on reading.
// NORMAL syncs the log at checkpoints, not at every commit: a killed process loses nothing it
// committed; a power cut or OS crash may lose the last commits but never corrupts the file. A
// sync per write would stall a frame on a phone's flash.
void Opening::configure(sqlite3* db) const {
  if (sqlite3_db_readonly(db, "main") == 1) return;
  std::string mode = "unknown";
  std::string error;
  if (sqlite::Statement statement = sqlite::prepare(db, "PRAGMA journal_mode = WAL", error);
      statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (text != nullptr) mode = text;
  }
  if (mode != "wal")
    Log::warning(line(fmt::format(
        "could not switch to WAL mode (left in \"{}\" mode); writes still commit whole", mode)));
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

// A new layout at the file, which must not hold one: it is missing or an empty database.
std::string Opening::create(sqlite::Connection& db) const {
  if (!db) {
    Opened opened = open_connection(name_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!opened.db) return opened.error;
    db = std::move(opened.db);
  }
  configure(db.get());
  return sqlite_layout::create(db.get(), layout_);
}

// The file must be closed: it moves.
SqliteFile Opening::replace_damaged(std::string_view problem) const {
  const SetAside aside = set_aside_damaged(file_);
  if (!aside.error.empty()) return in_memory(fmt::format("{}, and {}", problem, aside.error));
  sqlite::Connection fresh;
  if (std::string error = create(fresh); !error.empty())
    return in_memory(fmt::format("{}; kept it as {}, but could not create a new one: {}", problem,
                                 aside.aside.string(), error),
                     aside.aside);
  std::string text = line(
      fmt::format("{}; kept it as {} and started a new, empty one", problem, aside.aside.string()));
  Log::error(text);
  return {std::move(fresh), SqliteFileOutcome::replaced_damaged, std::move(text), aside.aside};
}

SqliteFile Opening::open_existing() const {
  sqlite_layout::Check check;
  {
    // Checked through a read-only connection: closing a writable one would fold or delete
    // the file's write-ahead log, and a damaged file must go aside exactly as it was.
    Opened reader = open_connection(name_, SQLITE_OPEN_READONLY);
    if (!reader.db) {
      if (const int primary = reader.rc & 0xff; primary == SQLITE_BUSY || primary == SQLITE_NOMEM)
        return in_memory("could not be opened just now: " + reader.error);
      return replace_damaged("could not be opened: " + reader.error);
    }
    check = sqlite_layout::check(reader.db.get(), layout_);
  }
  switch (check.verdict) {
    case Verdict::valid:
    case Verdict::empty:
      break;
    case Verdict::damaged:
      return replace_damaged(fmt::format("is not {}: {}", layout_.good_file, check.problem));
    case Verdict::unavailable:
      return in_memory("could not be read just now: " + check.problem);
  }

  // No CREATE: a file that vanished since the check must not come back empty unnoticed.
  Opened opened = open_connection(name_, SQLITE_OPEN_READWRITE);
  if (!opened.db) return in_memory("could not be opened: " + opened.error);
  if (check.verdict == Verdict::empty) {
    if (std::string error = create(opened.db); !error.empty())
      return in_memory("could not set up the empty file: " + error);
    Log::info(line("created a new one"));
    return {std::move(opened.db), SqliteFileOutcome::created, {}, {}};
  }
  configure(opened.db.get());
  if (sqlite3_db_readonly(opened.db.get(), "main") == 1) {
    std::string text = line(fmt::format("the file is read-only; {}", layout_.read_only_note));
    Log::warning(text);
    return {std::move(opened.db), SqliteFileOutcome::read_only, std::move(text), {}};
  }
  if (check.earlier != nullptr) upgrade(opened.db.get(), *check.earlier);
  return {std::move(opened.db), SqliteFileOutcome::opened, {}, {}};
}

// A file of an earlier layout is used as it is when it cannot be moved on now; the next start
// tries again.
void Opening::upgrade(sqlite3* db, const SqliteEarlierLayout& from) const {
  if (std::string error = sqlite_layout::upgrade(db, layout_, from); !error.empty()) {
    Log::warning(line(fmt::format("kept its layout {} for now, could not move it to layout {}: {}",
                                  from.version, layout_.version, error)));
    return;
  }
  Log::info(line(fmt::format("moved from layout {} to layout {}", from.version, layout_.version)));
}

SqliteFile Opening::run() {
  if (file_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
      return in_memory(fmt::format("could not create its folder {}: {}",
                                   file_.parent_path().string(), error.message()));
  }
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file_, error);
  if (error && status.type() != std::filesystem::file_type::not_found)
    return in_memory("could not be looked at: " + error.message());
  if (status.type() != std::filesystem::file_type::not_found) return open_existing();

  sqlite::Connection db;
  if (std::string create_error = create(db); !create_error.empty())
    return in_memory("could not be created: " + create_error);
  Log::info(line("created a new one"));
  return {std::move(db), SqliteFileOutcome::created, {}, {}};
}

}  // namespace

SqliteFile open_sqlite_file(const std::filesystem::path& given, const SqliteLayout& layout) {
  std::error_code error;
  // SQLite reads a name that starts with "file:" as a URI with options; an absolute path never
  // does, so a folder chosen on the command line stays a folder.
  std::filesystem::path file = std::filesystem::absolute(given, error);
  if (error) return Opening(given, layout).in_memory("could not be located: " + error.message());
  return Opening(std::move(file), layout).run();
}

sqlite::Connection open_in_memory(const SqliteLayout& layout) {
  Opened opened = open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Memory is only short when the whole game is: nothing better is left to do.
  if (!opened.db || !sqlite_layout::create(opened.db.get(), layout).empty()) {
    Log::error(fmt::format("{}: nothing can be kept at all in this run", layout.log_name));
    return nullptr;
  }
  return std::move(opened.db);
}

}  // namespace sk
