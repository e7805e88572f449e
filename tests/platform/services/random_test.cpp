/*
 * Checks a seeded random generator: the bounds of its integer and float ranges, and that a seed
 * replays the same numbers.
 */
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace {

TEST(Random, IntegerRangesIncludeTheLowerBoundAndExcludeTheUpper) {
  Random random(7);
  std::set<int> seen;
  // With three possible values, 2000 draws make it practically certain that each one turns up.
  for (int i = 0; i < 2000; ++i) seen.insert(random.range(1, 4));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(random.range(5, 5), 5) << "an empty range gives its lower bound";
  std::set<int> swapped;
  for (int i = 0; i < 2000; ++i) swapped.insert(random.range(4, 1));
  EXPECT_EQ(swapped, (std::set<int>{1, 2, 3})) << "swapped bounds are swapped back";
}

TEST(Random, FloatRangesStayWithinBothBoundsAndCanReachThem) {
  Random random(11);
  float lowest = 10.0f;
  float highest = 0.0f;
  // The range is 2 wide, so about 100 of the 200000 draws fall within 0.001 of each end.
  for (int i = 0; i < 200000; ++i) {
    const float v = random.range(1.0f, 3.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 3.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 1.001f);
  EXPECT_GT(highest, 2.999f);
  EXPECT_FLOAT_EQ(random.range(2.5f, 2.5f), 2.5f);
  const float swapped = random.range(3.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 3.0f);
}

TEST(Random, TheSameSeedReplaysTheSameNumbers) {
  Random a(42);
  Random b(42);
  Random c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // Single draws from two seeds may agree by chance, so one difference in the hundred is enough.
    differs = differs || x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
  // Our own algorithm and distributions: a seed gives these numbers on every compiler.
  Random fixed(1);
  EXPECT_EQ(fixed.next_u32(), 1695105466u);
  EXPECT_EQ(fixed.next_u32(), 1423115009u);
  // The integers are the raw numbers above modulo 100: 1695105466 gives 66 and 1423115009 gives 9.
  Random game(1);
  EXPECT_EQ(game.range(0, 100), 66);
  EXPECT_EQ(game.range(0, 100), 9);
  EXPECT_FLOAT_EQ(game.range(0.0f, 1.0f), 0.147750095f);
}

}  // namespace
}  // namespace sk
