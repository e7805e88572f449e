/*
 * Appends log lines to a file on disk and turns it over by renaming once it grows past a size
 * limit. start_log_file gets an opened file from LogFile::open and hands it to Log, which passes
 * on the lines no capture takes. Dropping that file in stop_log_file closes it. While lines are
 * written, the descriptor and the byte count change only under the mutex.
 */
#include "platform/services/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/services/user_folders.h"

namespace sk {
namespace {

const char* level_name(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

std::filesystem::path turned_over(const std::filesystem::path& file, int n) {
  return std::filesystem::path(file.string() + "." + std::to_string(n));
}

}  // namespace

// path_ is built from the member folder_, as the parameter has been moved from by then; this
// relies on folder_ being declared before path_.
LogFile::LogFile(std::filesystem::path folder, std::string program, LogFileLimits limits)
    : folder_(std::move(folder)),
      path_(folder_ / kLogFileName),
      program_(std::move(program)),
      limits_(limits) {}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<std::unique_ptr<LogFile>> LogFile::open(const std::filesystem::path& folder,
                                               std::string program, LogFileLimits limits) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return Error{fmt::format("cannot make the log folder {}: {}", folder.string(), ec.message())};
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<LogFile> file(new LogFile(folder, std::move(program), limits));
  if (!file->reopen())
    return Error{fmt::format("cannot write the log file {}: {}", file->path_.string(),
                             std::strerror(errno))};
  if (file->size_ > limits.rotate_over_bytes) file->rotate();
  // rotate returns nothing; a reopen that failed inside it shows only as a negative descriptor.
  if (file->fd_ < 0)
    return Error{fmt::format("cannot write the log file {}: {}", file->path_.string(),
                             std::strerror(errno))};
  return file;
}

bool LogFile::reopen() {
  if (fd_ >= 0) ::close(fd_);
  size_ = 0;
  // Appends are whole lines, so two programs writing at once never split one another's.
  // A link in the file's place is refused rather than followed.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) return false;
  struct stat st {};
  // Bytes left by an earlier run count towards the limit too.
  if (::fstat(fd_, &st) == 0) size_ = static_cast<std::uintmax_t>(st.st_size);
  return true;
}

// Runs with mutex_ held, or from open before the object is shared.
void LogFile::rotate() {
  std::error_code ec;
  if (limits_.kept <= 0) {
    std::filesystem::remove(path_, ec);
  } else {
    std::filesystem::remove(turned_over(path_, limits_.kept), ec);
    // Works from the oldest down so no rename lands on a file still to be moved. With kept at 3:
    // .2 becomes .3, .1 becomes .2, then the current file becomes .1.
    for (int n = limits_.kept - 1; n >= 1; --n)
      if (std::filesystem::exists(turned_over(path_, n), ec))
        std::filesystem::rename(turned_over(path_, n), turned_over(path_, n + 1), ec);
    std::filesystem::rename(path_, turned_over(path_, 1), ec);
  }
  // The old descriptor still points at the renamed or removed file until this replaces it. If the
  // rename failed, the same file is opened again and its size read afresh.
  reopen();
}

void LogFile::write(LogLevel level, std::string_view line, std::timespec now) {
  std::tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  fmt::memory_buffer text;
  fmt::format_to(std::back_inserter(text),
                 "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z {}[{}] {}: {}\n", utc.tm_year + 1900,
                 utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                 now.tv_nsec / 1000000, program_, ::getpid(), level_name(level), line);
  // The text is formatted before the lock, so threads wait only for the disk work.
  const std::lock_guard lock(mutex_);
  // After a failed reopen in rotate the file stays closed, and later lines are dropped here.
  if (fd_ < 0) return;
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // A write may take only part of the text; the loop sends the rest.
    const ssize_t written = ::write(fd_, at, left);
    if (written < 0 && errno == EINTR) continue;
    // A full disk loses log lines, never the game.
    if (written <= 0) return;
    at += written;
    left -= static_cast<std::size_t>(written);
    size_ += static_cast<std::uintmax_t>(written);
  }
  // Checked after the whole line is out, so the file can pass the limit by its last line.
  if (size_ > limits_.rotate_over_bytes) rotate();
}

std::optional<std::filesystem::path> log_folder() {
  return user_folder(UserFolder::state);
}

bool start_log_file(std::string_view program) {
  const std::optional<std::filesystem::path> folder = log_folder();
  if (!folder) {
    Log::warning(
        "no log file: neither XDG_STATE_HOME nor HOME is set; the log goes to stderr only");
    return false;
  }
  return start_log_file(program, *folder);
}

bool start_log_file(std::string_view program, const std::filesystem::path& folder,
                    LogFileLimits limits) {
  Result<std::unique_ptr<LogFile>> file = LogFile::open(folder, std::string(program), limits);
  if (!file) {
    Log::warning(file.error() + "; the log goes to stderr only");
    return false;
  }
  Log::set_file(std::move(file.value()));
  return true;
}

void stop_log_file() {
  Log::set_file(nullptr);
}

}  // namespace sk
