#pragma once
// Changes to the files of a data folder (created, written), as they happen: the moments the
// harness stops the game in the middle of writing its store or its saves.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace sk::crash {

class FileEvents {
 public:
  /// Watches `folder` (made if missing) and the saves folder inside it once it appears.
  explicit FileEvents(const std::filesystem::path& folder);
  ~FileEvents();
  FileEvents(const FileEvents&) = delete;
  FileEvents& operator=(const FileEvents&) = delete;

  /// Waits for the next change to a file until `deadline`, or until `stop_fd` turns readable
  /// (the game ended). The file's name and what happened ("store.sqlite3-wal written"), or
  /// nothing at the deadline or the end.
  std::optional<std::string> next(std::chrono::steady_clock::time_point deadline, int stop_fd);

 private:
  void watch_saves();
  std::filesystem::path folder_;
  int fd_ = -1;
  int folder_watch_ = -1;
  int saves_watch_ = -1;
  // Events read but not yet handed out.
  alignas(8) char buffer_[8192];
  std::size_t filled_ = 0;
  std::size_t offset_ = 0;
};

}  // namespace sk::crash
