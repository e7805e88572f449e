#pragma once
// Reading the write-ahead log a run left beside its SQLite file, before SQLite replays it, to
// tell whether the replay will drop changes that were committed.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sk {

/// What SQLite's recovery will make of a log, following its documented format: a 32-byte
/// header, then frames of a 24-byte header and one page each, chained by checksums. Recovery
/// replays frames up to the last commit before the first frame that does not check out.
struct WalReading {
  bool header_ok = false;           ///< magic, version, page size and header checksum hold
  std::size_t frames = 0;           ///< frames of this log (its salts) in the file
  std::size_t replayed = 0;         ///< frames recovery replays
  std::size_t commits = 0;          ///< commits among the replayed frames
  std::size_t dropped = 0;          ///< frames of this log after those, which recovery drops
  std::size_t dropped_commits = 0;  ///< commits among the dropped frames
  /// The only commit dropped ends the log: the write a killed run was making, whose frames
  /// were not all on disk yet. It had not returned, so it was never committed.
  bool unfinished_last_write = false;

  /// Whether recovery loses something a run committed: a commit it drops other than the
  /// unfinished last write, or a log whose header is damaged, which it ignores whole.
  bool loses_commits() const {
    return dropped_commits > (unfinished_last_write ? 1u : 0u) || (!header_ok && frames > 0);
  }
};

/// What the shared-memory index a run left beside its log says of the log: how many frames it
/// held at its last commit and how many of those were already copied into the file.
struct WalIndexReading {
  bool ok = false;              ///< both copies of the header agree and check out
  std::size_t frames = 0;       ///< frames of the log at the last commit
  std::size_t backfilled = 0;   ///< of those, frames already in the file
  std::uint32_t salts[2] = {};  ///< the salts of the log it indexes, as the log's header has
};

/// Reads the bytes of an index: two copies of a 48-byte header in this machine's byte order,
/// then the checkpoint's progress.
WalIndexReading read_write_ahead_log_index(std::string_view bytes);

/// Frames of committed changes the index records that the log cannot give back, cut or
/// emptied since: 0 when it has them all, when they are in the file already, or when the index
/// belongs to another log than `log`.
std::size_t frames_missing(const WalIndexReading& index, std::string_view log);

/// Reads the bytes of a log. Frames left from before the log last restarted (other salts) are
/// not this log's and not counted; neither is a partial frame at the end. A log with a damaged
/// header counts as many frames as its length holds at its stated or the smallest page size.
WalReading read_write_ahead_log(std::string_view bytes);

}  // namespace sk
