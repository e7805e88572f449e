#pragma once
// A folder on a disk that can be filled up, for real where this machine lets a test mount a
// small disk of its own, else as SQLite sees a full disk (see FaultyVfs).
#include <filesystem>
#include <memory>
#include <string_view>

#include "faulty_vfs.h"

namespace sk::test {

/// Only in a child process (see `in_child`): the disk is mounted in a mount namespace of that
/// process alone.
class FullDisk {
 public:
  enum class Kind { real_where_possible, simulated };
  /// A real disk holds `size` bytes in tmpfs's terms ("1m", "3m").
  explicit FullDisk(std::filesystem::path folder, Kind kind = Kind::real_where_possible,
                    std::string_view size = "1m");
  ~FullDisk();

  /// Whether the folder is a real small disk rather than SQLite's view of one.
  bool real() const { return vfs_ == nullptr; }
  /// Takes all the room left; writes that need more fail from now on.
  void fill();
  /// Gives the room back.
  void free();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<FaultyVfs> vfs_;
};

}  // namespace sk::test
