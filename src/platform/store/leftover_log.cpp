#include "platform/store/leftover_log.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/damaged_file.h"
#include "platform/store/write_ahead_log.h"

namespace sk {
namespace {

// SQLite folds the log into the file every thousand pages or so: a few megabytes at most.
constexpr std::uintmax_t kMaxLogBytes = 32u * 1024u * 1024u;

std::filesystem::path log_of(const std::filesystem::path& file) {
  std::filesystem::path log = file;
  log += "-wal";
  return log;
}

std::string what_is_lost(const WalReading& reading) {
  if (!reading.header_ok)
    return fmt::format("its header is damaged, so none of its {} frames would be replayed",
                       reading.frames);
  return fmt::format(
      "it breaks after frame {} of {}, so replaying it would drop {} frames holding {} committed "
      "change(s)",
      reading.replayed, reading.frames, reading.dropped, reading.dropped_commits);
}

}  // namespace

LeftoverLog look_at_leftover_log(const std::filesystem::path& file) {
  const std::filesystem::path log = log_of(file);
  std::error_code error;
  if (const auto size = std::filesystem::file_size(log, error); !error && size > kMaxLogBytes) {
    // Not a log the game's checkpoints let grow: too large to read here, so keep it as it is.
    const SetAside copy = copy_aside_damaged(file);
    const std::string what = fmt::format(
        "the write-ahead log left by an unfinished run is {} bytes, far more than the game's "
        "logs ever hold",
        size);
    if (!copy.error.empty()) return {fmt::format("{}; {}", what, copy.error), {}};
    return {
        fmt::format("{}; kept the file and its log as they were as {}", what, copy.aside.string()),
        copy.aside};
  }
  std::ifstream in(log, std::ios::binary);
  if (!in) return {};  // no log, or one SQLite cannot read either: it will say so
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const WalReading reading = read_write_ahead_log(bytes);
  if (!reading.loses_commits()) return {};

  const std::string lost = what_is_lost(reading);
  const SetAside copy = copy_aside_damaged(file);
  if (!copy.error.empty())
    return {fmt::format("the write-ahead log left by an unfinished run is damaged: {}; {}", lost,
                        copy.error),
            {}};
  return {fmt::format("the write-ahead log left by an unfinished run is damaged: {}; kept the "
                      "file and its log as they were as {}",
                      lost, copy.aside.string()),
          copy.aside};
}

}  // namespace sk
