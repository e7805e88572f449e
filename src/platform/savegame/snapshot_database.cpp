/*
 * Keeps snapshots as rows of one SQLite table, keyed by name, and holds in memory what could not
 * be written. The connection opens on first need and is shared by the methods. A failed write
 * leaves its body in unsaved_, which read consults before the database and which the next
 * successful write, write_waiting and close try again. A damaged snapshot is copied to a free name
 * and then removed or rewritten, in one transaction. Call close last: it makes the final attempt
 * and reports the names that will be lost.
 */
#include "platform/savegame/snapshot_database.h"

#include <set>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/savegame/snapshot_format.h"
#include "platform/savegame/snapshot_key.h"
#include "platform/services/durable_storage.h"
#include "platform/services/log.h"
#include "platform/store/sqlite_room.h"

namespace sk {
namespace {

// Far more damaged copies than any player will ever gather; only guards the loop.
constexpr int kMaxDamagedCopies = 10000;

// The cast to BLOB makes length count bytes, not characters: "é" is 1 character but 2 bytes. A
// body over the limit ?2 comes back as NULL along with its size; one exactly at the limit is still
// read.
constexpr std::string_view kRead =
    "SELECT length(CAST(body AS BLOB)) > ?2, CASE WHEN length(CAST(body AS BLOB)) > ?2 "
    "THEN NULL ELSE body END, length(CAST(body AS BLOB)) FROM snapshots WHERE name = ?1";
constexpr std::string_view kUpsert =
    "INSERT INTO snapshots (name, body) VALUES (?1, ?2) "
    "ON CONFLICT (name) DO UPDATE SET body = excluded.body";
constexpr std::string_view kExists = "SELECT 1 FROM snapshots WHERE name = ?1";
// A plain INSERT, unlike kUpsert: a name already in use makes it fail instead of overwriting an
// earlier copy.
constexpr std::string_view kCopy =
    "INSERT INTO snapshots (name, body) SELECT ?2, body FROM snapshots WHERE name = ?1";
constexpr std::string_view kRemove = "DELETE FROM snapshots WHERE name = ?1";
constexpr std::string_view kRewrite = "UPDATE snapshots SET body = ?2 WHERE name = ?1";

std::string error_of(sqlite3* db) {
  return db != nullptr ? sqlite3_errmsg(db) : "no database could be opened";
}

/// Runs `sql` with the given texts bound to ?1, ?2, ... up to its end. SQLITE_DONE or
/// SQLITE_ROW on success; the error code otherwise.
int run(sqlite3* db, std::string_view sql, std::initializer_list<std::string_view> texts) {
  std::string error;
  sqlite::Statement statement = sqlite::prepare(db, sql, error);
  if (!statement) return sqlite3_errcode(db);
  int index = 1;
  for (std::string_view text : texts)
    if (const int rc = sqlite::bind_text(statement.get(), index++, text); rc != SQLITE_OK)
      return rc;
  // One step is enough: a write statement finishes in it, and kExists needs only its first row to
  // answer.
  return sqlite3_step(statement.get());
}

bool succeeded(int rc) {
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

/// Rolls back on every way out unless committed: a failed step never leaves a transaction
/// open on the game's connection.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so no other writer can come between finding a
    // free name and copying to it.
    began_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    if (began_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool began() const { return began_; }
  bool commit() {
    // A failed COMMIT leaves began_ true, so the destructor still rolls back.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    began_ = false;
    return true;
  }

 private:
  sqlite3* db_;
  bool began_ = false;
};

}  // namespace

SnapshotDatabase::SnapshotDatabase(const std::filesystem::path& folder)
    : file_(folder / kFileName) {}

std::string SnapshotDatabase::describe(std::string_view key) const {
  if (connection_.in_memory) return fmt::format("'{}' (kept in memory)", key);
  return fmt::format("'{}' in {}", key, file_.string());
}

sqlite3* SnapshotDatabase::connection(bool create) {
  if (!connection_.db) {
    std::error_code ignored;
    // With `create` false an absent file gives null, so reading never makes one. A dangling link
    // or a failed status query is not not_found; it counts as present and is left to
    // open_snapshot_connection.
    const bool present = std::filesystem::symlink_status(file_, ignored).type() !=
                         std::filesystem::file_type::not_found;
    if (!create && !present) return nullptr;
    connection_ = open_snapshot_connection(file_);
  }
  return connection_.db.get();
}

SnapshotRead SnapshotDatabase::read(std::string_view key) {
  using Outcome = SnapshotRead::Outcome;
  // An unsaved body is newer than the row of the same name, so it wins.
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return {Outcome::read, it->second, {}};
  sqlite3* db = connection(false);
  if (db == nullptr) return {};
  std::string error;
  sqlite::Statement statement = sqlite::prepare(db, kRead, error);
  if (!statement) return {Outcome::unreadable, {}, error};
  sqlite::bind_text(statement.get(), 1, key);
  sqlite3_bind_int64(statement.get(), 2, static_cast<sqlite3_int64>(kMaxSnapshotBytes));
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) return {Outcome::unreadable, {}, error_of(db)};
  if (sqlite3_column_int(statement.get(), 0) != 0)
    return {Outcome::oversized,
            {},
            fmt::format("{} bytes, more than any snapshot holds",
                        sqlite3_column_int64(statement.get(), 2))};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
  // Asked after the text, so it is the byte length of that UTF-8 text; building the string with it
  // keeps a body containing a zero byte whole.
  const int size = sqlite3_column_bytes(statement.get(), 1);
  // The column is NOT NULL and the size check has passed, so null here means the text could not be
  // fetched, for example for lack of memory.
  if (text == nullptr) return {Outcome::unreadable, {}, error_of(db)};
  return {Outcome::read, std::string(text, static_cast<std::size_t>(size)), {}};
}

Result<std::string> SnapshotDatabase::write(std::string_view key, std::string_view body) {
  sqlite3* db = connection(true);
  // One statement is its own transaction: the old body or the new one, never a mix.
  if (!succeeded(upsert(db, key, body))) {
    unsaved_.insert_or_assign(std::string(key), std::string(body));
    return Error{fmt::format("snapshot {}: saving failed: {}", describe(key), error_of(db))};
  }
  // Must come before write_unsaved: an older body left here would be written over the one just
  // saved.
  if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  // Said once when the file could not be had; lost all the same when the game closes.
  if (connection_.in_memory) kept_in_memory_.emplace(key);
  write_unsaved(db);
  return describe(key);
}

int SnapshotDatabase::upsert(sqlite3* db, std::string_view key, std::string_view body) {
  if (db == nullptr) return SQLITE_CANTOPEN;
  int rc = run(db, kUpsert, {key, body});
  // One retry, and only when give_room_back returns true; a second failure goes to the caller.
  if (!succeeded(rc) && sqlite::give_room_back(db, rc)) rc = run(db, kUpsert, {key, body});
  if (succeeded(rc)) request_durable_sync();
  return rc;
}

void SnapshotDatabase::write_unsaved(sqlite3* db) {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    // The first failure ends the round; this entry and those after it keep waiting.
    if (!succeeded(upsert(db, it->first, it->second))) return;
    it = unsaved_.erase(it);
  }
}

std::vector<std::string> SnapshotDatabase::unsaved() const {
  // A set, so a name found in both places is listed once: {a, b} and {b, c} give a, b, c.
  std::set<std::string, std::less<>> names = kept_in_memory_;
  for (const auto& entry : unsaved_) names.insert(entry.first);
  return {names.begin(), names.end()};
}

void SnapshotDatabase::write_waiting() {
  // With nothing waiting the database is not opened, so this call creates no file.
  if (!unsaved_.empty()) write_unsaved(connection(true));
}

std::vector<std::string> SnapshotDatabase::close() {
  // Needs the connection, so it comes before the reset; what still fails here is in the names
  // reported below.
  write_waiting();
  connection_.db.reset();  // what was found at opening stays, for the notices
  std::vector<std::string> names = unsaved();
  if (!names.empty())
    Log::error(fmt::format("save game {}: {} snapshot(s) not saved, lost when the game closes: {}",
                           file_.string(), names.size(), fmt::join(names, ", ")));
  return names;
}

Result<std::string> SnapshotDatabase::set_aside(std::string_view key) {
  return move_aside(key, nullptr);
}

Result<std::string> SnapshotDatabase::set_aside_and_rewrite(std::string_view key,
                                                            std::string_view body) {
  return move_aside(key, &body);
}

// A null `rewrite` removes the original row, otherwise its body is replaced. Each return before
// the commit rolls back, so a copy never stays behind without the change to the original.
Result<std::string> SnapshotDatabase::move_aside(std::string_view key,
                                                 const std::string_view* rewrite) {
  sqlite3* db = connection(false);
  // The message is built before the transaction's destructor runs, so the ROLLBACK cannot replace
  // SQLite's error text first.
  auto failed = [&] { return Error{fmt::format("could not keep it aside: {}", error_of(db))}; };
  if (db == nullptr) return failed();
  Transaction transaction(db);
  if (!transaction.began()) return failed();
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string aside = damaged_key(key, n);
    const int taken = run(db, kExists, {aside});
    // With copies 1 and 2 present, n = 1 and n = 2 give SQLITE_ROW, and n = 3 gives SQLITE_DONE:
    // the free name.
    if (taken == SQLITE_ROW) continue;
    if (taken != SQLITE_DONE) return failed();
    if (!succeeded(run(db, kCopy, {key, aside}))) return failed();
    // Zero changes means there was no row under `key` to copy. Ask before the next statement,
    // which sets the count anew.
    if (sqlite3_changes(db) != 1) return Error{"could not keep it aside: it is gone"};
    const int changed =
        rewrite != nullptr ? run(db, kRewrite, {key, *rewrite}) : run(db, kRemove, {key});
    if (!succeeded(changed) || !transaction.commit()) return failed();
    request_durable_sync();
    return aside;
  }
  return Error{
      fmt::format("could not keep it aside: {} earlier copies are in the way", kMaxDamagedCopies)};
}

}  // namespace sk
