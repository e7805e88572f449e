#include "platform/store/leftover_log.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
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

std::filesystem::path index_of(const std::filesystem::path& file) {
  std::filesystem::path index = file;
  index += "-shm";
  return index;
}

// Up to `limit` bytes of `path` if it is a plain file, else nothing.
std::optional<std::string> read_plain_file(const std::filesystem::path& path, std::size_t limit) {
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::regular)
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// What the index beside the log says is gone from it; empty when nothing is.
std::string what_is_missing(const std::filesystem::path& file, std::string_view log) {
  // The index's two headers and the checkpoint's progress come first.
  constexpr std::size_t kIndexHeadBytes = 136;
  const std::optional<std::string> index_bytes = read_plain_file(index_of(file), kIndexHeadBytes);
  if (!index_bytes) return {};
  const WalIndexReading index = read_write_ahead_log_index(*index_bytes);
  const std::size_t missing = frames_missing(index, log);
  if (missing == 0) return {};
  return fmt::format(
      "the write-ahead log left by an unfinished run was cut short: {} of the {} frames of "
      "committed changes its index records are gone, and the changes in them lost",
      missing, index.frames);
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
  // A missing log reads as an empty one: its index says whether it held anything. One that
  // cannot be read here cannot be replayed either: SQLite says so.
  std::optional<std::string> read = read_plain_file(log, kMaxLogBytes);
  if (!read &&
      std::filesystem::symlink_status(log, error).type() != std::filesystem::file_type::not_found)
    return {};
  const std::string bytes = read.value_or(std::string());
  const WalReading reading = read_write_ahead_log(bytes);
  std::string lost;
  if (reading.loses_commits())
    lost = "the write-ahead log left by an unfinished run is damaged: " + what_is_lost(reading);
  else
    lost = what_is_missing(file, bytes);
  if (lost.empty()) return {};

  const SetAside copy = copy_aside_damaged(file);
  if (!copy.error.empty()) return {fmt::format("{}; {}", lost, copy.error), {}};
  return {
      fmt::format("{}; kept the file and its log as they were as {}", lost, copy.aside.string()),
      copy.aside};
}

}  // namespace sk
