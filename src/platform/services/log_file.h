#pragma once
// The log on disk: every line of the game's log, with the time and the level, kept in
// "storekeeper.log" in the state folder so a player can send it after something went wrong.
// The file is turned over when it grows past a limit: storekeeper.log.1 is the last one,
// and only a few are kept.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/log.h"
#include "platform/services/result.h"

namespace sk {

inline constexpr std::string_view kLogFileName = "storekeeper.log";

struct LogFileLimits {
  /// A file larger than this is turned over, at the start and while the game runs.
  std::uintmax_t rotate_over_bytes = 1024 * 1024;
  /// Turned-over files kept beside the current one (storekeeper.log.1 .. .N).
  int kept = 3;
};

class LogFile {
 public:
  /// Opens `folder`/storekeeper.log for appending, making the folder and turning over a file
  /// already past the limit. An error naming the folder or file when they cannot be had.
  /// `program` names the writer on every line, as two programs may share the file.
  static Result<std::unique_ptr<LogFile>> open(const std::filesystem::path& folder,
                                               std::string program, LogFileLimits limits = {});
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Appends one line: "<UTC time> <program>[<pid>] <level>: <line>". Safe from any thread.
  void write(LogLevel level, std::string_view line, std::timespec now);
  const std::filesystem::path& path() const { return path_; }

 private:
  LogFile(std::filesystem::path folder, std::string program, LogFileLimits limits);
  bool reopen();
  void rotate();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::string program_;
  LogFileLimits limits_;
  std::mutex mutex_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

/// The log's folder: $XDG_STATE_HOME/storekeeper, else ~/.local/state/storekeeper; nothing
/// when neither is set.
std::optional<std::filesystem::path> log_folder();

/// From now on the log's lines also go to `folder`/storekeeper.log (the state folder's by
/// default). A folder that cannot be made or written is one warning and no file: the game goes
/// on. False then.
bool start_log_file(std::string_view program);
bool start_log_file(std::string_view program, const std::filesystem::path& folder,
                    LogFileLimits limits = {});
/// Closes the log file; lines go to stderr only again.
void stop_log_file();

}  // namespace sk
