/*
 * Saves PNG bytes under names made from the time, and shortens paths for display.
 * save_new_screenshot() tries the names of screenshot_name() in turn and lets the exclusive open
 * decide which is free, so no other program can take a name between a check and the write.
 * write_whole() then fills the file, and one that could not be completed is removed.
 */
#include "app/desktop/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/user_folders.h"

namespace sk::desktop {
namespace {

// More pictures in one second than anyone takes by hand.
constexpr int kMostInOneSecond = 1000;

// write() may take only part of the bytes, so the loop drops what was taken and offers the rest.
// False leaves the reason in errno for the caller.
bool write_whole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // Disk errors can surface only at this point, so success waits for it.
  return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::filesystem::path> screenshot_folder() {
  const std::optional<std::filesystem::path> data = user_folder(UserFolder::data);
  if (!data) return std::nullopt;
  return *data / "screenshots";
}

std::string screenshot_name(const std::tm& when, int nth) {
  // tm_year counts from 1900 and tm_mon from 0: 127 and 0 give 2027-01.
  std::string name =
      fmt::format("storekeeper-{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  if (nth > 1) name += fmt::format("-{}", nth);
  return name + ".png";
}

Result<std::filesystem::path> save_new_screenshot(const std::filesystem::path& folder,
                                                  const std::tm& when, std::string_view png) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Error{fmt::format("cannot make the folder {}: {}", folder.string(), ec.message())};
  for (int nth = 1; nth <= kMostInOneSecond; ++nth) {
    const std::filesystem::path file = folder / screenshot_name(when, nth);
    // O_EXCL takes the name only when nothing, not even a link, is there.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0)
      return Error{fmt::format("cannot write {}: {}", file.string(), std::strerror(errno))};
    const bool written = write_whole(fd, png);
    // close() and remove() may change errno, so the reason is kept first.
    const int saved_errno = errno;
    ::close(fd);
    if (!written) {
      std::filesystem::remove(file, ec);
      return Error{fmt::format("cannot write {}: {}", file.string(), std::strerror(saved_errno))};
    }
    return file;
  }
  return Error{fmt::format("cannot write a screenshot in {}: every name of this second is taken",
                           folder.string())};
}

std::string shown_path(const std::filesystem::path& file) {
  const char* home = std::getenv("HOME");
  const std::string text = file.string();
  if (home == nullptr || *home == '\0' || std::string_view(home) == "/") return text;
  std::string prefix = std::filesystem::path(home).lexically_normal().string();
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  // The slash test keeps the home /home/me from matching /home/me2/a.png, while /home/me/a.png
  // becomes ~/a.png.
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
      text[prefix.size()] == '/')
    return "~" + text.substr(prefix.size());
  return text;
}

}  // namespace sk::desktop
