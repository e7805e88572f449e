#pragma once
// An SQLite VFS over the system's own that refuses what a full disk refuses, for machines
// where the tests may not mount a small disk of their own.
#include <atomic>

namespace sk::test {

/// While one lives it is SQLite's default VFS, so every connection opened meanwhile goes
/// through it; the system's VFS is the default again once it is gone. Connections must not
/// outlive it.
class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  /// As a full disk: no file grows (writes past a file's end and growing the shared memory
  /// fail), writes within a file's present size go through.
  std::atomic<bool> full{false};
};

}  // namespace sk::test
