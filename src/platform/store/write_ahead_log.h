#pragma once
// Reading the write-ahead log a run left beside its SQLite file, before SQLite replays it, to
// tell whether the replay will drop changes that were committed.
#include <cstddef>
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

/// Reads the bytes of a log. Frames left from before the log last restarted (other salts) are
/// not this log's and not counted; neither is a partial frame at the end. A log with a damaged
/// header counts as many frames as its length holds at its stated or the smallest page size.
WalReading read_write_ahead_log(std::string_view bytes);

}  // namespace sk
