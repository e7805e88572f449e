#pragma once
// The save folder's snapshots: one SQLite database, a row per snapshot, each save one commit.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/savegame/snapshot_connection.h"
#include "platform/services/result.h"

namespace sk {

struct SnapshotRead {
  enum class Outcome {
    missing,     ///< no snapshot yet
    read,        ///< `text` holds the snapshot's body
    unreadable,  ///< the snapshot is there but cannot be read just now (left where it is)
    oversized,   ///< larger than kMaxSnapshotBytes: not a snapshot of ours
  };
  Outcome outcome = Outcome::missing;
  std::string text;
  std::string problem;  ///< why it is unreadable or oversized
};

/// The snapshots kept in `saves.sqlite3` in the save folder, table
/// `snapshots(name TEXT PRIMARY KEY, body TEXT NOT NULL)`. The file is opened at the first
/// use and made at the first save; reading before then finds nothing. Keys are taken as given:
/// callers check them with `snapshot_key`. Each change is one committed transaction, so a
/// kill at any moment leaves the snapshot as it was before or after it.
class SnapshotDatabase {
 public:
  static constexpr const char* kFileName = "saves.sqlite3";

  explicit SnapshotDatabase(const std::filesystem::path& folder);

  const std::filesystem::path& file() const { return file_; }
  /// "'<key>' in <file>", for messages; says so when the snapshots are kept in memory.
  std::string describe(std::string_view key) const;

  /// Where the file was kept when it was found damaged on opening; empty if it was not.
  const std::filesystem::path& damaged_copy() const { return connection_.damaged_copy; }
  /// Whether that damage was the whole file, and a new one took its place.
  bool replaced_damaged() const { return connection_.replaced_damaged; }

  SnapshotRead read(std::string_view key);
  /// Replaces the snapshot `key` with `body` in one commit. On failure the earlier one stays.
  Result<std::string> write(std::string_view key, std::string_view body);
  /// Moves the snapshot `key` to the first free `damaged_key(key, n)`, in one commit; returns
  /// the key it is kept under. On failure nothing changes.
  Result<std::string> set_aside(std::string_view key);
  /// Copies the snapshot `key` to the first free `damaged_key(key, n)` and replaces its body
  /// with `body`, in one commit; returns the key the copy is kept under.
  Result<std::string> set_aside_and_rewrite(std::string_view key, std::string_view body);

 private:
  /// The open database; null when there is none yet and `create` is false.
  sqlite3* connection(bool create);
  Result<std::string> move_aside(std::string_view key, const std::string_view* rewrite);

  std::filesystem::path file_;
  SnapshotConnection connection_;
};

}  // namespace sk
