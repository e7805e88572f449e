// The walker's way round what stands on the shop floor.
#include "app/player/floor_map.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace sk::player {
namespace {

/// A row of shelves from x = -4 to 4 at z = 1.5 to 2.5, as a walker's centre must keep out of it.
FloorMap shelf_row() {
  FloorMap map;
  map.add({{-4.0f, 1.5f}, {4.0f, 2.5f}});
  return map;
}

float length_of(glm::vec2 from, const std::vector<glm::vec2>& way) {
  float length = 0.0f;
  for (const glm::vec2 corner : way) {
    length += glm::distance(from, corner);
    from = corner;
  }
  return length;
}

TEST(FloorMap, AClearWayIsStraight) {
  const FloorMap map = shelf_row();
  const auto way = map.route({-2.0f, -3.0f}, {3.0f, 0.0f});
  ASSERT_EQ(way.size(), 1u);
  EXPECT_EQ(way.back(), glm::vec2(3.0f, 0.0f));
}

TEST(FloorMap, TheWayBehindTheShelvesGoesRoundTheNearerEndAndStaysOutOfThem) {
  const FloorMap map = shelf_row();
  const glm::vec2 from{3.0f, 0.0f};
  const glm::vec2 to{2.5f, 4.0f};
  const auto way = map.route(from, to);
  ASSERT_GE(way.size(), 2u);
  EXPECT_EQ(way.back(), to);
  glm::vec2 at = from;
  for (const glm::vec2 corner : way) {
    EXPECT_TRUE(map.clear(at, corner)) << "through the shelves to " << corner.x << ", " << corner.y;
    at = corner;
  }
  for (const glm::vec2 corner : way) EXPECT_GT(corner.x, 0.0f) << "round the nearer end";
  EXPECT_LT(length_of(from, way), 7.0f);
}

TEST(FloorMap, AWalkerStartingInsideABlockWalksStraightOut) {
  FloorMap map = shelf_row();
  map.add({{5.0f, -1.0f}, {6.0f, 1.0f}});
  // Standing against the shelves (inside their widened block), going to the front.
  const auto way = map.route({0.0f, 1.8f}, {0.0f, -2.0f});
  ASSERT_EQ(way.size(), 1u);
  EXPECT_FALSE(map.free({0.0f, 1.8f}));
  EXPECT_TRUE(map.free({0.0f, -2.0f}));
}

}  // namespace
}  // namespace sk::player
