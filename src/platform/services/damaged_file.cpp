#include "platform/services/damaged_file.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace sk {
namespace {

constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
// Far more damaged copies than any player will ever gather; only guards the loop.
constexpr int kMaxCopies = 10000;

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

bool is_taken(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

// Fails with EEXIST rather than replacing `to`. Where the file system cannot promise that in
// one step, the check just before the rename is the best there is.
std::error_code rename_no_replace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return {errno, std::generic_category()};
#endif
  if (is_taken(to)) return std::make_error_code(std::errc::file_exists);
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
}

bool name_is_free(const std::filesystem::path& aside) {
  if (is_taken(aside)) return false;
  for (std::string_view companion : kCompanions)
    if (is_taken(with_suffix(aside, companion))) return false;
  return true;
}

// Fails rather than replacing `to`.
std::error_code copy_no_replace(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error);
  return error;
}

}  // namespace

SetAside copy_aside_damaged(const std::filesystem::path& file) {
  for (int n = 1; n <= kMaxCopies; ++n) {
    std::filesystem::path aside = with_suffix(file, fmt::format(".damaged-{}", n));
    if (!name_is_free(aside)) continue;
    std::error_code error = copy_no_replace(file, aside);
    if (error == std::errc::file_exists) continue;
    // The log's index says how much the log held: it goes with it.
    for (std::string_view companion : {"-wal", "-shm"})
      if (!error && is_taken(with_suffix(file, companion)))
        error = copy_no_replace(with_suffix(file, companion), with_suffix(aside, companion));
    if (error) {
      // Half a copy is no copy: take back what was made.
      std::error_code ignored;
      std::filesystem::remove(aside, ignored);
      std::filesystem::remove(with_suffix(aside, "-wal"), ignored);
      std::filesystem::remove(with_suffix(aside, "-shm"), ignored);
      return {{}, fmt::format("could not copy it aside: {}", error.message())};
    }
    return {aside, {}};
  }
  return {{}, fmt::format("could not copy it aside: {} earlier copies are in the way", kMaxCopies)};
}

SetAside set_aside_damaged(const std::filesystem::path& file) {
  for (int n = 1; n <= kMaxCopies; ++n) {
    std::filesystem::path aside = with_suffix(file, fmt::format(".damaged-{}", n));
    if (!name_is_free(aside)) continue;
    // Companions first: a journal left behind next to a fresh store would be replayed into it.
    for (std::string_view companion : kCompanions) {
      std::filesystem::path from = with_suffix(file, companion);
      if (!is_taken(from)) continue;
      if (std::error_code error = rename_no_replace(from, with_suffix(aside, companion)))
        return {{}, fmt::format("could not move {} aside: {}", from.string(), error.message())};
    }
    // Only a companion was in the way (a folder where the log goes): it went aside alone.
    if (!is_taken(file)) return {aside, {}};
    std::error_code error = rename_no_replace(file, aside);
    if (error == std::errc::file_exists) continue;  // taken since the check: try the next name
    if (error) return {{}, fmt::format("could not move it aside: {}", error.message())};
    return {aside, {}};
  }
  return {{}, fmt::format("could not move it aside: {} earlier copies are in the way", kMaxCopies)};
}

}  // namespace sk
