/*
 * Runs a test body in a child process through a gtest exit test, so changes to the process end
 * with it. The child exits with 0 when the body returns and 1 when a requirement fails, which the
 * parent reports as a test failure.
 */
#include "common/child_process.h"

#include <grp.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

namespace sk::test {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

void in_child(const std::function<void()>& body) {
  EXPECT_EXIT(
      {
        body();
        std::fflush(stdout);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

void require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "failed: %s\n", what.c_str());
  std::fflush(stderr);
  _exit(1);
}

void become_ordinary_user(const std::filesystem::path& folder) {
  if (geteuid() != 0) return;
  require(lchown(folder.c_str(), kNobody, kNobody) == 0, "the folder can be given away");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    require(lchown(entry.path().c_str(), kNobody, kNobody) == 0, "a file can be given away");
  // Groups and group id go first, because after setuid the process lacks the privilege to change
  // them.
  require(setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0,
          "the child can become an ordinary user");
}

}  // namespace sk::test
