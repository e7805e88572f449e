#pragma once
// The store the game keeps between runs: one SQLite file in the player's data folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/sqlite_file.h"
#include "platform/store/store.h"
#include "platform/store/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

class SqliteStore;

/// How opening the store went. Whatever happened, `store` is a working store.
using StoreOpenOutcome = SqliteFileOutcome;

/// What a store file holds: the owner mark "SKST" and one table of entries.
extern const SqliteLayout kStoreLayout;

struct StoreOpening {
  std::unique_ptr<SqliteStore> store;  ///< never null
  StoreOpenOutcome outcome = StoreOpenOutcome::opened;
  std::string problem;                 ///< what was wrong, as logged; empty when nothing was
  std::filesystem::path damaged_copy;  ///< where a damaged file was kept; empty if none
};

/// Keys in an SQLite file in WAL mode; each write is its own committed transaction and survives
/// the process being killed the moment it returns. A write the disk refuses (full, read-only)
/// is logged once and kept in memory, so the run reads back what it wrote, and saved with the
/// next write that gets through. The write-ahead log is kept small, and a write the disk
/// refuses folds it into the file to give its room back before it gives up.
class SqliteStore : public Store {
 public:
  /// Opens the store at `file`, creating it and its missing folders. A file that is not a valid
  /// store is renamed to `<file>.damaged-N` (its bytes untouched) and a new store made in its
  /// place; when nothing can be created, the store lives in memory. Every problem is logged
  /// with the file's name. Never fails.
  static StoreOpening open(const std::filesystem::path& file);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int get_int(std::string_view key, int fallback = 0) const override;
  float get_float(std::string_view key, float fallback = 0.0f) const override;
  double get_double(std::string_view key, double fallback = 0.0) const override;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const override;
  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_double(std::string_view key, double value) override;
  void set_string(std::string_view key, std::string_view value) override;
  bool has_key(std::string_view key) const override;
  void visit_entries(const std::function<void(std::string_view key, const StoreValue& value)>&
                         visit) const override;

  /// The file behind the store; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }
  /// Number of written values the file has not taken yet (all of them for a store in memory).
  std::size_t unsaved_count() const { return unsaved_.size(); }
  /// The keys of those values, in byte order.
  std::vector<std::string> unsaved_keys() const;
  /// Tries now to save what waits, as the disk may have room again without the game writing
  /// anything. Returns how many values still wait.
  std::size_t save_waiting();
  /// Tries once more to save what waits, then lets go of the file. Returns the keys whose
  /// latest values still could not be saved, logged once with their names; empty when all were
  /// saved. The store reads and writes in memory afterwards. The destructor closes it too.
  std::vector<std::string> close();

 private:
  SqliteStore(std::filesystem::path file, sqlite3* db);
  static void set_aside_malformed(sqlite3* db, const std::filesystem::path& file,
                                  StoreOpening& opening);

  std::optional<StoreValue> find(std::string_view key) const;
  /// False when the file refused the read (logged); `value` is then empty.
  bool read_row(std::string_view key, std::optional<StoreValue>& value) const;
  /// `value` is what the file now holds under `key`.
  void remember(std::string_view key, const StoreValue& value);
  void put(std::string_view key, const StoreValue& value);
  int write_row(std::string_view key, const StoreValue& value);
  void save_unsaved();
  void report_failure(std::string_view action, std::string_view key, int rc) const;

  std::filesystem::path file_;
  std::string name_;       // the file's name in log lines
  sqlite3* db_ = nullptr;  // null: the store lives in memory only
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  // Written values the file has not taken yet; they win over what the file holds.
  std::map<std::string, StoreValue, std::less<>> unsaved_;
  // Texts are written through this one value, so rewriting a text as it changes makes no
  // copy of it once the buffer and the key's remembered value have room.
  StoreValue text_ = std::string();
  // What the file holds under each key read or written so far (empty: no such key). Only this
  // store writes the file while it is open, and the game reads the same keys every frame.
  mutable std::map<std::string, std::optional<StoreValue>, std::less<>> known_;
  mutable bool failing_ = false;  // a failure was logged and nothing has got through since
};

}  // namespace sk
