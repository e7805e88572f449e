/*
 * Gives tests a disk that can run full: a small tmpfs mounted over the folder, or a FaultyVfs when
 * that is asked for or the mount fails. Whether vfs_ is set tells fill and free which of the two
 * they act on.
 */
#include "full_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <string>

#include "common/child_process.h"

namespace sk::test {
namespace {

constexpr const char* kFiller = "filler";

bool write_file(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out);
}

// A mount namespace of this process's own: as root, or as an ordinary user inside a user
// namespace where it is root.
bool own_mount_namespace() {
  if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0) return true;
  // Read before unshare: inside the new user namespace the ids are unmapped until the maps are
  // written.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // An ordinary user must deny setgroups before gid_map may be written. The map "0 1000 1" makes
  // outside id 1000 root inside, for one id.
  return write_file("/proc/self/setgroups", "deny") &&
         write_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         write_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

bool mount_small_disk(const std::filesystem::path& folder, std::string_view size) {
  if (!own_mount_namespace()) return false;
  // Nothing mounted here may reach the rest of the machine.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::string(size) + ",mode=0777";
  return mount("storekeeper-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace

FullDisk::FullDisk(std::filesystem::path folder, Kind kind, std::string_view size)
    : folder_(std::move(folder)) {
  if (kind == Kind::simulated || !mount_small_disk(folder_, size))
    vfs_ = std::make_unique<FaultyVfs>();
}

FullDisk::~FullDisk() = default;

void FullDisk::fill() {
  if (vfs_) {
    vfs_->full = true;
    return;
  }
  const int fd = open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  require(fd >= 0, "the filler can be made");
  const std::array<char, 4096> block{};
  // A short write still counts as progress; the loop ends once not one more byte fits.
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

void FullDisk::free() {
  if (vfs_) {
    vfs_->full = false;
    return;
  }
  std::filesystem::remove(folder_ / kFiller);
}

}  // namespace sk::test
