/*
 * Stores and loads a snapshot body as a plain file. A write goes to a temp file beside the target,
 * which is synced and closed before it is renamed over the target, so the earlier snapshot keeps
 * its name until the new bytes are on disk. A read checks type and size before it takes in any
 * bytes, and reports failure as an outcome with a reason. Descriptor ties open files to scope, so
 * early returns close them.
 */
#include "platform/savegame/snapshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/savegame/snapshot_format.h"

namespace sk {
namespace {

std::string errno_text() {
  return std::generic_category().message(errno);
}

/// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  /// Closes now, so the caller sees the error a delayed write may report at close.
  bool close() {
    // Forgotten before the call, even if close fails, so the destructor cannot close the number
    // again after another open has been given it.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// One write may take only part of the text, so the loop drops what was taken and goes on: 10 bytes
// with 4 taken leaves 6. Empty text succeeds without a write.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

/// Makes the rename itself survive a power cut; a failure here leaves a complete file either way.
void sync_folder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

Result<std::filesystem::path> snapshot_path(const std::filesystem::path& folder,
                                            std::string_view file_name) {
  if (file_name.empty() || file_name == "." || file_name == ".." ||
      file_name.find('/') != std::string_view::npos ||
      file_name.find('\0') != std::string_view::npos)
    return Error{fmt::format("snapshot name '{}' is not a plain file name", file_name)};
  if (folder.empty()) return Error{"no save folder is set"};
  return folder / std::filesystem::path(file_name);
}

std::filesystem::path snapshot_temp_path(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

Result<std::filesystem::path> write_snapshot_file(const std::filesystem::path& file,
                                                  std::string_view text) {
  const std::string name = file.string();
  std::error_code folder_error;
  std::filesystem::create_directories(file.parent_path(), folder_error);
  if (folder_error)
    return Error{
        fmt::format("snapshot {}: cannot make its folder: {}", name, folder_error.message())};

  const std::filesystem::path temp = snapshot_temp_path(file);
  Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.get() < 0)
    return Error{
        fmt::format("snapshot {}: cannot write {}: {}", name, temp.string(), errno_text())};
  // The message is built before the temp file is removed, because the removal may change errno.
  auto give_up = [&](std::string_view step) {
    std::string message = fmt::format("snapshot {}: {} failed: {}", name, step, errno_text());
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Error{std::move(message)};
  };
  if (!write_all(out.get(), text)) return give_up("writing");
  // Has to come before the rename, or a power cut could leave the snapshot's name on a file whose
  // bytes never reached the disk.
  if (::fsync(out.get()) != 0) return give_up("syncing");
  if (!out.close()) return give_up("closing");
  if (::rename(temp.c_str(), file.c_str()) != 0) return give_up("renaming");
  sync_folder(file.parent_path());
  return file;
}

SnapshotRead read_snapshot_file(const std::filesystem::path& file) {
  using Outcome = SnapshotRead::Outcome;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // A missing file may set error as well, so this test comes before the one on error.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) return {Outcome::unreadable, {}, error.message()};
  if (!std::filesystem::is_regular_file(status)) return {Outcome::unreadable, {}, "not a file"};
  const auto size = std::filesystem::file_size(file, error);
  if (error) return {Outcome::unreadable, {}, error.message()};
  // Tested before the file is loaded, to bound the memory used; exactly 67108864 bytes still
  // passes.
  if (size > kMaxSnapshotBytes)
    return {Outcome::oversized, {}, fmt::format("{} bytes, more than any snapshot holds", size)};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {Outcome::unreadable, {}, "cannot be opened"};
  std::ostringstream text;
  // An empty file sets the failbit of text, not of in, so it comes out as read with an empty body.
  text << in.rdbuf();
  if (in.bad()) return {Outcome::unreadable, {}, "cannot be read"};
  return {Outcome::read, text.str(), {}};
}

}  // namespace sk
