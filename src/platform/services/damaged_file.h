#pragma once
// Keeping a damaged file (the store, a settings file) aside, untouched: moved, so a fresh
// one can take its place, or copied, when the file stays in use.
#include <filesystem>
#include <string>

namespace sk {

struct SetAside {
  std::filesystem::path aside;  ///< where the file went; empty when it could not be moved
  std::string error;            ///< why it could not be moved; empty on success
};

/// Renames `file` to `<file>.damaged-N`, with the first N whose name no earlier copy holds, and
/// its SQLite companions ("-wal", "-shm", "-journal") to the same name with their suffix, so
/// the copy still opens as it was. Never overwrites an existing file.
SetAside set_aside_damaged(const std::filesystem::path& file);

/// Copies `file`, its write-ahead log and the log's index to the first free `<file>.damaged-N`
/// (and `-wal`, `-shm`), leaving them in place: a file that stays in use but whose log is
/// damaged. Never overwrites an existing file.
SetAside copy_aside_damaged(const std::filesystem::path& file);

}  // namespace sk
