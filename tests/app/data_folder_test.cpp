// The player's data folder when the system refuses part of it: the game starts with the
// player's progress, says what is refused, and loses nothing.
#include <sys/stat.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sk::test
