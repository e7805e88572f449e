// The player's data folder when the system refuses part of it: the game starts with the
// player's progress, says what is refused, and loses nothing.
#include <sys/stat.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/child_process.h"
#include "common/temp_dir.h"
#include "platform/store/full_disk.h"
#include "played_shop.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(PlayedShop, AReadOnlyDataFolderPlaysTheStoredShopReadOnlyAndSaysSo) {
  ASSERT_EQ(chmod(data_.path().c_str(), 0555), 0);
  const RunnerResult result = play(/*as_ordinary_user=*/true);
  chmod(data_.path().c_str(), 0755);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("cash: 12.50"));
  EXPECT_THAT(result.out, HasSubstr("level: 3"));
  EXPECT_THAT(result.err, HasSubstr("(its folder is read-only); opened it read-only"));
  EXPECT_THAT(result.err, Not(HasSubstr("not a valid store")));
  EXPECT_FALSE(std::filesystem::exists(aside(store_file())));

  const RunnerResult next = play();
  EXPECT_THAT(next.out, HasSubstr("cash: 12.50")) << "the next run finds the same shop";
}

TEST_F(PlayedShop, ASharedMemoryFileTheGameMayNotOpenLeavesTheShopAsItWas) {
  const std::filesystem::path shm = store_file().string() + "-shm";
  { std::ofstream{shm}; }
  ASSERT_EQ(chmod(shm.c_str(), 0), 0);
  const RunnerResult result = play(/*as_ordinary_user=*/true);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("cash: 12.50"));
  EXPECT_THAT(result.err, HasSubstr("permission denied"));
  EXPECT_THAT(result.err, HasSubstr("opened it for this game alone"));
  EXPECT_FALSE(std::filesystem::exists(aside(store_file())));
}

// The data folder on a small disk of its own, full before the game starts: the runner plays
// the stored shop, says the disk is full, sets nothing aside, and the next run, with room
// again, finds the same shop.
TEST_F(PlayedShop, AFullDiskPlaysTheStoredShopAndSaysSo) {
  TempDir staging;
  TempDir marks;
  const std::filesystem::path no_disk = marks / "no-small-disk";
  std::filesystem::copy(data_.path(), staging.path(), std::filesystem::copy_options::recursive);
  in_child([&] {
    FullDisk disk(data_.path());
    if (!disk.real()) {
      std::ofstream{no_disk};
      return;
    }
    std::filesystem::copy(staging.path(), data_.path(), std::filesystem::copy_options::recursive);
    disk.fill();
    const RunnerResult full = play();
    require(full.exit_code == 0, "plays on a full disk: " + full.err);
    require(full.out.find("cash: 12.50") != std::string::npos, "the stored cash: " + full.out);
    require(full.out.find("level: 3") != std::string::npos, "the stored level: " + full.out);
    require(full.err.find("the disk is full") != std::string::npos, "says so: " + full.err);
    require(full.err.find("not a valid store") == std::string::npos, "not damage: " + full.err);
    require(!std::filesystem::exists(aside(store_file())), "nothing set aside");
    disk.free();
    const RunnerResult next = play();
    require(next.out.find("cash: 12.50") != std::string::npos, "next run: " + next.out);
    require(next.err.find("the disk is full") == std::string::npos, "next run: " + next.err);
  });
  if (std::filesystem::exists(no_disk)) GTEST_SKIP() << "no small disk can be mounted here";
}

}  // namespace
}  // namespace sk::test
