/*
 * Turns inotify records into one short description per call of next. The kernel delivers records
 * in batches, so next first empties the buffer and only then polls, together with the descriptor
 * that signals the end of the game. An inotify watch does not reach into subfolders, which is why
 * the saves folder gets its own watch as soon as it is seen.
 */
#include "crash/file_events.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sk::crash {
namespace {
// A rename is reported once, under its new name, as IN_MOVED_FROM is left out.
constexpr std::uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE;
}

FileEvents::FileEvents(const std::filesystem::path& folder) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    std::perror("inotify_init1");
    std::exit(2);
  }
  folder_watch_ = ::inotify_add_watch(fd_, folder_.c_str(), kChanges);
  // In a reused folder the saves are already there, and no creation event would announce them.
  watch_saves();
}

FileEvents::~FileEvents() {
  ::close(fd_);
}

void FileEvents::watch_saves() {
  if (saves_watch_ >= 0) return;
  const std::filesystem::path saves = folder_ / "saves";
  std::error_code error;
  if (std::filesystem::is_directory(saves, error))
    saves_watch_ = ::inotify_add_watch(fd_, saves.c_str(), kChanges);
}

std::optional<std::string> FileEvents::next(std::chrono::steady_clock::time_point deadline,
                                            int stop_fd) {
  for (;;) {
    while (offset_ < filled_) {
      inotify_event event{};
      std::memcpy(&event, buffer_ + offset_, sizeof event);
      const char* name = buffer_ + offset_ + sizeof event;
      // Records vary in length: the header, then event.len bytes of padded name. Moving on before
      // returning lets the next call resume at the following record.
      offset_ += sizeof event + event.len;
      if (event.len == 0) continue;
      if (event.wd == folder_watch_ && std::strcmp(name, "saves") == 0) watch_saves();
      const char* what = (event.mask & IN_CREATE)     ? "created"
                         : (event.mask & IN_MODIFY)   ? "written"
                         : (event.mask & IN_MOVED_TO) ? "renamed into place"
                                                      : "deleted";
      const std::string where = event.wd == saves_watch_ ? "saves/" : "";
      return where + name + " " + what;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Tested only once the buffer is empty, so changes already read are handed out even past the
    // deadline.
    if (left.count() <= 0) return std::nullopt;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    // The count was rounded down, so one is added: with 2.7 ms left it polls for 3 and does not
    // wake early.
    const int ready = ::poll(fds, stop_fd >= 0 ? 2 : 1, static_cast<int>(left.count()) + 1);
    if (ready <= 0) continue;
    // Looked at before stop_fd, so changes made just before the game ended are still reported.
    if (fds[0].revents & POLLIN) {
      const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
      filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
      offset_ = 0;
      continue;
    }
    if (stop_fd >= 0 && (fds[1].revents & POLLIN)) return std::nullopt;
  }
}

}  // namespace sk::crash
