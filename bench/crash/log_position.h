#pragma once
// Where a WAL file stands: what its shared index says readers see, and how far its frames
// reach. A game stopped after writing a commit's frames but before updating the index has
// that commit in the file, unseen by readers: it is kept after a kill, and rightly so.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace sk::crash {

struct IndexHeader {
  std::uint32_t max_frame = 0;  ///< the last frame readers may use
  std::uint32_t salt[2] = {0, 0};
};

/// The header of `<file>-shm` as readers see it; nothing when it is missing or its two copies
/// differ (the writer was stopped while changing it).
std::optional<IndexHeader> read_index_header(const std::filesystem::path& file);

/// The log `<file>-wal` as a process opening it replays it: its salts and the last frame that
/// ends a commit, counting only frames whose salts and checksums hold.
struct LogFrames {
  std::uint32_t salt[2] = {0, 0};
  std::uint32_t last_commit = 0;
};
LogFrames read_log_frames(const std::filesystem::path& file);

/// Whether the file holds a commit that readers of `index` did not see yet.
bool commit_in_flight(const std::optional<IndexHeader>& index, const LogFrames& log);

}  // namespace sk::crash
