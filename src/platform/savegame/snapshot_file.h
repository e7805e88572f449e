#pragma once
// Snapshot files on disk: where they go, reading them, and writing them so that a crash at any
// moment leaves either the previous snapshot or the new one, never half of one.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace sk {

/// `file_name` inside `folder`. Refused unless it is a plain file name (no folder part, not
/// "." or ".."), so a name can never point a write outside the save folder.
Result<std::filesystem::path> snapshot_path(const std::filesystem::path& folder,
                                            std::string_view file_name);

/// The file a write goes through before it takes the snapshot's name. A leftover one (a crash
/// mid-write) is never read, and the next write replaces it.
std::filesystem::path snapshot_temp_path(const std::filesystem::path& file);

/// Writes `text` to the temp file, syncs it, renames it over `file` and syncs the folder.
/// Creates the folder when missing. Returns `file`; on failure the old snapshot stays.
Result<std::filesystem::path> write_snapshot_file(const std::filesystem::path& file,
                                                  std::string_view text);

struct SnapshotRead {
  enum class Outcome {
    missing,     ///< no snapshot yet
    read,        ///< `text` holds the file
    unreadable,  ///< the file is there but cannot be read (left where it is)
    oversized,   ///< larger than kMaxSnapshotBytes: not a snapshot of ours
  };
  Outcome outcome = Outcome::missing;
  std::string text;
  std::string problem;  ///< why it is unreadable or oversized
};

/// The whole text of `file`.
SnapshotRead read_snapshot_file(const std::filesystem::path& file);

}  // namespace sk
