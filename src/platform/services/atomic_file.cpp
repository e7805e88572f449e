/*
 * Opens the target's folder once and makes the temporary file, the rename and the clean-up
 * relative to that descriptor, so they act in the same folder even if its path changes meanwhile.
 * The bytes are written, synced and closed before the rename, so the final name moves only to
 * complete content. The first error among these steps is carried along, skips the rename and leads
 * to the removal of the temporary file.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace sk {
namespace {

// Leftovers of writes cut short by a crash are skipped, not reused: one of them may be a link.
constexpr int kMaxTemporaryNames = 100;

std::string reason(int error) {
  return std::strerror(error);
}

// Owns one file descriptor, negative when it holds none, and closes it on every return path.
// Copying is deleted because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  /// Closes now, for the error a late write-back reports; 0 or the errno.
  int close() {
    const int result = ::close(fd_) == 0 ? 0 : errno;
    // Forgotten even when closing failed: the number may soon belong to another file, which the
    // destructor must not close.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

std::string temporary_name(const std::string& name, int n) {
  return n == 1 ? name + ".writing" : fmt::format("{}.writing-{}", name, n);
}

// 0 or the errno.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: if 4096 of 10000 are taken, the next pass sends the
    // remaining 5904.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int sync(int fd) {
  while (::fsync(fd) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 std::string_view bytes, RenameSync rename_sync) {
  const std::string name = file.filename().string();
  if (name.empty() || name == "." || name == "..")
    return fmt::format("{} cannot be written: it names no file", file.string());
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.ok())
    return fmt::format("{} cannot be written: its folder cannot be opened: {}", file.string(),
                       reason(errno));

  std::string temporary;
  Descriptor out;
  for (int n = 1; n <= kMaxTemporaryNames && !out.ok(); ++n) {
    temporary = temporary_name(name, n);
    out.reset(::openat(dir.get(), temporary.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.ok() && errno != EEXIST)
      return fmt::format("{} cannot be written: {}", (folder / temporary).string(), reason(errno));
  }
  if (!out.ok())
    return fmt::format("{} cannot be written: {} earlier temporary files are in the way",
                       file.string(), kMaxTemporaryNames);

  int error = write_all(out.get(), bytes);
  if (error == 0) error = sync(out.get());
  // Closes whatever happened before, but reports its own error only when writing and syncing gave
  // none, so the first cause is kept.
  if (const int closed = out.close(); error == 0) error = closed;
  if (error == 0 && ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return fmt::format("{} cannot be written: {}", file.string(), reason(error));
  }
  // The rename lives in the folder: without this a power cut may undo it.
  if (rename_sync == RenameSync::replaceable) return std::nullopt;
  // EINVAL means the file system does not support syncing a folder, so it does not count as a
  // failure.
  if (const int synced = sync(dir.get()); synced != 0 && synced != EINVAL)
    return fmt::format("{} was written but its folder cannot be synced: {}", file.string(),
                       reason(synced));
  return std::nullopt;
}

}  // namespace sk
