#pragma once
// The write-ahead log a run left when it did not finish (a crash, a kill, a power cut), looked
// at before SQLite replays it: a damaged log would roll back committed changes and then be
// deleted, so no copy would survive.
#include <filesystem>
#include <string>

namespace sk {

struct LeftoverLog {
  std::string problem;         ///< what is wrong with it, for the log; empty when it is sound
  std::filesystem::path copy;  ///< where the file and its log were copied; empty if not
};

/// Reads `<file>-wal`, if there is one. When SQLite's replay would drop committed changes, the
/// file and the log are copied as they are to `<file>.damaged-N` (and `-wal`) before anything
/// opens them; a log with a damaged header counts as dropped whole, as SQLite ignores it, and
/// one far larger than the game's logs grow is copied without being read. Both
/// stay in place for SQLite to open as usual. Changes nothing when the log is sound or absent.
LeftoverLog look_at_leftover_log(const std::filesystem::path& file);

}  // namespace sk
