#include "platform/store/sqlite_file.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/services/damaged_file.h"
#include "platform/services/durable_storage.h"
#include "platform/services/log.h"
#include "platform/store/leftover_log.h"
#include "platform/store/sqlite_fault.h"
#include "platform/store/sqlite_room.h"

namespace sk {
namespace {

using sqlite_layout::Verdict;

struct Opened {
  sqlite::Connection db;
  std::string error;  // empty when `db` is usable
  int rc = SQLITE_OK;
};

Opened open_connection(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  sqlite::Connection db(raw);
  if (rc != SQLITE_OK)
    return {nullptr, raw != nullptr ? failure_text(raw) : sqlite3_errstr(rc), rc};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, sqlite::kBusyTimeoutMs);
  return {std::move(db), {}, SQLITE_OK};
}

// `file` as an SQLite URI with the given options; the path is absolute, so "file:" plus the
// path with '?' and '#' escaped names exactly that file.
std::string uri_of(const std::filesystem::path& file, std::string_view options) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '?')
      uri += "%3f";
    else if (c == '#')
      uri += "%23";
    else if (c == '%')
      uri += "%25";
    else
      uri += c;
  }
  return fmt::format("{}?{}", uri, options);
}

// What is wrong with `path` being where a file of the store's belongs, if anything: a symlink
// (SQLite would follow it to wherever it points) or, unless `only_links`, a folder or anything
// else that is not a plain file. Empty when it is a plain file or missing.
std::string not_a_plain_file(const std::filesystem::path& path, bool only_links) {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path, error).type();
  if (type == std::filesystem::file_type::symlink)
    return fmt::format("{} is a symbolic link, which the game does not follow", path.string());
  if (only_links || error || type == std::filesystem::file_type::regular ||
      type == std::filesystem::file_type::not_found)
    return {};  // one that cannot be looked at: opening it says why
  if (type == std::filesystem::file_type::directory)
    return fmt::format("{} is a folder, not a file", path.string());
  return fmt::format("{} is not a plain file", path.string());
}

// The first of the file and its companions in the way, said as the problem. A shared-memory
// file that cannot be used is no damage: the file opens without it (see `open_unshared`).
std::string companion_in_the_way(const std::filesystem::path& file) {
  if (std::string problem = not_a_plain_file(file, false); !problem.empty()) return problem;
  for (std::string_view suffix : {"-wal", "-journal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += std::string(suffix);
    if (std::string problem = not_a_plain_file(companion, suffix == "-shm"); !problem.empty())
      return problem;
  }
  return {};
}

bool has_log_frames(const std::filesystem::path& file) {
  std::filesystem::path log = file;
  log += "-wal";
  std::error_code error;
  const auto size = std::filesystem::file_size(log, error);
  // A missing log has nothing to replay; one that cannot be measured might.
  if (error) return error != std::errc::no_such_file_or_directory;
  return size > 0;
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
  SqliteFile open_another_way(std::string_view reason) const;
  SqliteFile open_unshared(std::string_view problem, bool& damaged) const;
  SqliteFile open_as_it_is(std::string_view problem) const;
  SqliteFile read_a_copy(std::string_view problem) const;
  SqliteFile with_leftover_log(SqliteFile opened) const;
  void upgrade(sqlite3* db, const SqliteEarlierLayout& from) const;

  std::filesystem::path file_;
  std::string name_;
  const SqliteLayout& layout_;
  LeftoverLog leftover_;
};

SqliteFile Opening::in_memory(std::string_view problem, std::filesystem::path damaged_copy) const {
  std::string text = line(fmt::format("{}; {}", problem, layout_.memory_note));
  Log::error(text);
  return {nullptr, SqliteFileOutcome::in_memory, std::move(text), std::move(damaged_copy)};
}

#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for the log's index, and its files are
// copied into IndexedDB whole between frames, when no transaction is open: a rollback
// journal, there only while a commit runs, keeps the file alone and every copy whole.
constexpr std::string_view kJournalMode = "delete";
#else
constexpr std::string_view kJournalMode = "wal";
#endif

// WAL keeps every commit in the file the moment it returns, while the game goes on reading.
// NORMAL syncs the log at checkpoints, not at every commit: a killed process loses nothing it
// committed; a power cut or OS crash may lose the last commits but never corrupts the file. A
// sync per write would stall a frame on a phone's flash.
void Opening::configure(sqlite3* db) const {
  if (sqlite3_db_readonly(db, "main") == 1) return;
  std::string mode = "unknown";
  std::string error;
  if (sqlite::Statement statement =
          sqlite::prepare(db, fmt::format("PRAGMA journal_mode = {}", kJournalMode), error);
      statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (text != nullptr) mode = text;
  }
  if (mode != kJournalMode)
    Log::warning(
        line(fmt::format("could not switch to {} mode (left in \"{}\" mode); writes "
                         "still commit whole",
                         kJournalMode == "wal" ? "WAL" : kJournalMode, mode)));
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  sqlite::keep_log_within_room(db, file_);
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

// A valid file that cannot be opened the usual way (its shared-memory file refused, a full
// disk, a read-only folder) is never damage: the ways below each read it as it is.
SqliteFile Opening::open_another_way(std::string_view reason) const {
  std::string problem(reason);
  if (access(file_.parent_path().c_str(), W_OK) != 0) problem += " (its folder is read-only)";
  bool damaged = false;
  if (SqliteFile alone = open_unshared(problem, damaged); alone.db) return alone;
  if (damaged) return replace_damaged(problem);
  if (!has_log_frames(file_))
    if (SqliteFile as_it_is = open_as_it_is(problem); as_it_is.db) return as_it_is;
  if (SqliteFile copy = read_a_copy(problem); copy.db) return copy;
  return in_memory(fmt::format("{}; the file is left as it is", problem));
}

// With the exclusive locking mode set before the first read, SQLite keeps the log's index in
// memory and never touches the shared-memory file; other processes are kept out meanwhile.
SqliteFile Opening::open_unshared(std::string_view problem, bool& damaged) const {
  Opened opened = open_connection(name_, SQLITE_OPEN_READWRITE);
  if (!opened.db) return {};
  sqlite3* db = opened.db.get();
  // Until the file is known good, closing must not fold the log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
  const sqlite_layout::Check check = sqlite_layout::check(db, layout_);
  damaged = check.verdict == Verdict::damaged;
  if (check.verdict != Verdict::valid || sqlite3_db_readonly(db, "main") == 1) return {};
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  configure(db);
  std::string text = line(
      fmt::format("{}; opened it for this game alone, without its shared-memory file", problem));
  Log::warning(text);
  return {std::move(opened.db), SqliteFileOutcome::unshared, std::move(text), {}};
}

// Without a log to replay, the file alone holds everything: read it, and change nothing.
SqliteFile Opening::open_as_it_is(std::string_view problem) const {
  Opened opened =
      open_connection(uri_of(file_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (!opened.db) return {};
  if (sqlite_layout::check(opened.db.get(), layout_).verdict != Verdict::valid) return {};
  std::string text =
      line(fmt::format("{}; opened it read-only; {}", problem, layout_.read_only_note));
  Log::warning(text);
  return {std::move(opened.db), SqliteFileOutcome::read_only, std::move(text), {}};
}

// A log to replay where nothing may be written: SQLite replays it in a copy of the file and
// the log in a private folder, read into memory; the copies go at once.
SqliteFile Opening::read_a_copy(std::string_view problem) const {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "storekeeper-XXXXXX");
  if (error || mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  const std::filesystem::path copy = folder / file_.filename();
  std::filesystem::path log = file_, log_copy = copy;
  log += "-wal";
  log_copy += "-wal";
  sqlite::Connection memory;
  std::filesystem::copy_file(file_, copy, error);
  if (!error && std::filesystem::exists(log)) std::filesystem::copy_file(log, log_copy, error);
  if (!error) {
    Opened source = open_connection(copy.string(), SQLITE_OPEN_READONLY);
    Opened target = open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (source.db && target.db &&
        sqlite_layout::check(source.db.get(), layout_).verdict == Verdict::valid) {
      sqlite3_backup* backup =
          sqlite3_backup_init(target.db.get(), "main", source.db.get(), "main");
      const bool copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
      if (sqlite3_backup_finish(backup) == SQLITE_OK && copied) memory = std::move(target.db);
    }
  }
  std::filesystem::remove_all(folder, error);
  if (!memory) return {};
  // Writes then fail as on a read-only file, and wait in memory like any refused write.
  sqlite3_exec(memory.get(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
  std::string text = line(fmt::format("{}; read a copy of it with its write-ahead log; {}", problem,
                                      layout_.read_only_note));
  Log::warning(text);
  return {std::move(memory), SqliteFileOutcome::read_only, std::move(text), {}};
}

SqliteFile Opening::open_existing() const {
  sqlite_layout::Check check;
  {
    // Checked through a read-only connection: closing a writable one would fold or delete
    // the file's write-ahead log, and a damaged file must go aside exactly as it was.
    Opened reader = open_connection(name_, SQLITE_OPEN_READONLY);
    if (!reader.db) {
      const std::string problem = "could not be opened: " + reader.error;
      switch (fault_of(reader.rc)) {
        case SqliteFault::busy:
          return in_memory("could not be opened just now: " + reader.error);
        case SqliteFault::access:
          return open_another_way(problem);
        default:
          return replace_damaged(problem);
      }
    }
    check = sqlite_layout::check(reader.db.get(), layout_);
  }
  // A run killed in the file's first moments, before it was in WAL mode, can leave a rollback
  // journal of a transaction that never committed. Rolling it back restores the last commit,
  // as any writable open does; a read-only check cannot, and would keep the run in memory.
  if (check.hot_journal) {
    if (Opened writer = open_connection(name_, SQLITE_OPEN_READWRITE); writer.db) {
      // The log, if any, stays as it is until the file is known good.
      sqlite3_db_config(writer.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      check = sqlite_layout::check(writer.db.get(), layout_);
    }
  }
  switch (check.verdict) {
    case Verdict::valid:
    case Verdict::empty:
      break;
    case Verdict::damaged:
      return replace_damaged(fmt::format("is not {}: {}", layout_.good_file, check.problem));
    case Verdict::unavailable:
      return in_memory("could not be read just now: " + check.problem);
    case Verdict::inaccessible:
      return open_another_way("could not be read as usual: " + check.problem);
  }

  // No CREATE: a file that vanished since the check must not come back empty unnoticed.
  Opened opened = open_connection(name_, SQLITE_OPEN_READWRITE);
  if (!opened.db) {
    if (fault_of(opened.rc) == SqliteFault::access)
      return open_another_way("could not be opened for writing: " + opened.error);
    return in_memory("could not be opened: " + opened.error);
  }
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
  // Reading can work through a shared-memory file that refuses writes; the write lock finds
  // out, and changes nothing.
  if (const int rc = sqlite3_exec(opened.db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    if (fault_of(rc) == SqliteFault::access) {
      const std::string problem = "could not be written as usual: " + failure_text(opened.db.get());
      opened.db.reset();
      return open_another_way(problem);
    }
  } else {
    sqlite3_exec(opened.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (check.earlier != nullptr) upgrade(opened.db.get(), *check.earlier);
  return {std::move(opened.db), SqliteFileOutcome::opened, {}, {}};
}

// What was found about a leftover log goes with the outcome, whatever else happened.
SqliteFile Opening::with_leftover_log(SqliteFile opened) const {
  if (leftover_.problem.empty()) return opened;
  if (opened.damaged_copy.empty()) opened.damaged_copy = leftover_.copy;
  opened.problem = opened.problem.empty() ? line(leftover_.problem)
                                          : line(leftover_.problem) + "\n" + opened.problem;
  return opened;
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
  // Moved aside as they are (a link itself, not what it points at), so the next start is an
  // ordinary one.
  if (std::string in_the_way = companion_in_the_way(file_); !in_the_way.empty())
    return replace_damaged(in_the_way);
  if (status.type() != std::filesystem::file_type::not_found) {
    // Before SQLite replays and then deletes it.
    leftover_ = look_at_leftover_log(file_);
    if (!leftover_.problem.empty()) Log::error(line(leftover_.problem));
    return with_leftover_log(open_existing());
  }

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
  // Opening may have made the file, moved a damaged one aside or moved it to a new layout.
  SqliteFile opened = Opening(std::move(file), layout).run();
  request_durable_sync();
  return opened;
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
