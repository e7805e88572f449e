#include "platform/motion/floor_router.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "vec_near.h"

namespace sk {
namespace {

using test::vec_near;

// Shortest distance on the floor from a point to a box (0 inside it).
float gap_to(const FloorBox& box, glm::vec3 p) {
  const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
  const float dz = std::max({box.min.z - p.z, 0.0f, p.z - box.max.z});
  return std::sqrt(dx * dx + dz * dz);
}

// True when every point along the route keeps at least `clearance` from every box.
bool keeps_clear(const std::vector<glm::vec3>& corners, const std::vector<FloorBox>& boxes,
                 float clearance) {
  for (std::size_t i = 1; i < corners.size(); ++i)
    for (int k = 0; k <= 100; ++k) {
      const glm::vec3 p = glm::mix(corners[i - 1], corners[i], static_cast<float>(k) / 100.0f);
      for (const FloorBox& box : boxes)
        if (gap_to(box, p) < clearance) return false;
    }
  return true;
}

float length_of(const std::vector<glm::vec3>& corners) {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

struct ShopFloor {
  const char* name;
  std::vector<FloorBox> boxes;
  glm::vec3 start;
  glm::vec3 goal;
};

TEST(FloorRouter, FindsAShortClearWayRoundTheShelves) {
  const ShopFloor floors[] = {
      {"one shelf across the way", {{{-2, 0, 4}, {2, 2, 6}}}, {0, 0, 0}, {0, 0, 10}},
      {"two aisles", {{{-5, 0, 2}, {1, 2, 3}}, {{-1, 0, 6}, {5, 2, 7}}}, {0, 0, 0}, {0, 0, 9}},
      {"a counter corner", {{{0, 0, 0}, {4, 1, 1}}, {{3, 0, 1}, {4, 1, 5}}}, {1, 0, 3}, {6, 0, 3}},
  };
  for (const ShopFloor& floor : floors) {
    SCOPED_TRACE(floor.name);
    FloorRouter router;
    router.set_obstacles(floor.boxes);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(router.find_route(floor.start, floor.goal, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(vec_near(corners.front(), floor.start, 0.0f));
    EXPECT_TRUE(vec_near(corners.back(), floor.goal, 1e-5f));
    // Grid corners may shave the margin by part of a cell, never more.
    EXPECT_TRUE(keeps_clear(corners, floor.boxes, router.clearance() - router.cell_size()));
    // Pulled straight: not much longer than the straight line plus the detour round a box.
    EXPECT_LT(length_of(corners), 2.0f * glm::length(floor.goal - floor.start) + 4.0f);
  }
}

TEST(FloorRouter, StaysOnTheStartsHeight) {
  FloorRouter router;
  router.set_obstacles({{{-2, 0, 4}, {2, 2, 6}}});
  std::vector<glm::vec3> corners;
  router.find_route({0, 1.5f, 0}, {0, 7.0f, 10}, corners);
  for (const glm::vec3& c : corners) EXPECT_EQ(c.y, 1.5f);
}

TEST(FloorRouter, AWalledInGoalEndsAtTheNearestReachablePoint) {
  // A pen of four shelves with the goal inside.
  const std::vector<FloorBox> pen = {{{-3, 0, -3}, {3, 1, -2}},
                                     {{-3, 0, 2}, {3, 1, 3}},
                                     {{-3, 0, -3}, {-2, 1, 3}},
                                     {{2, 0, -3}, {3, 1, 3}}};
  FloorRouter router;
  router.set_obstacles(pen);
  std::vector<glm::vec3> corners;
  EXPECT_FALSE(router.find_route({0, 0, 10}, {0, 0, 0}, corners));
  EXPECT_TRUE(keeps_clear(corners, pen, router.clearance() - router.cell_size()));
  // Outside the pen, right by its wall nearest the goal.
  EXPECT_NEAR(corners.back().z, 3.0f + router.clearance(), router.cell_size() * 2.0f);
}

TEST(FloorRouter, AWalkerInsideTheMarginCanStillLeave) {
  FloorRouter router;
  router.set_obstacles({{{-2, 0, 4}, {2, 2, 6}}});
  std::vector<glm::vec3> corners;
  // 0.2 from the shelf: inside the 0.5 margin, but not inside the shelf.
  EXPECT_TRUE(router.find_route({0, 0, 3.8f}, {0, 0, 0}, corners));
  EXPECT_TRUE(vec_near(corners.back(), glm::vec3(0, 0, 0), 1e-5f));
}

TEST(FloorRouter, AGoalInTheWalkersOwnCellIsStillWalkedTo) {
  FloorRouter router;
  router.set_cell_size(4.0f);
  // The shelf's margin covers the straight line, so the grid decides; both ends share a cell.
  router.set_obstacles({{{0.3f, 0, 0.9f}, {3, 1, 1.1f}}});
  std::vector<glm::vec3> corners;
  EXPECT_TRUE(router.find_route({0, 0, 0}, {0, 0, 2}, corners));
  ASSERT_EQ(corners.size(), 2u);
  EXPECT_TRUE(vec_near(corners.back(), glm::vec3(0, 0, 2), 1e-5f));
}

TEST(FloorRouter, SwappedBoxCornersAreTakenAsTheSameBox) {
  FloorRouter router;
  router.set_obstacles({{{2, 2, 6}, {-2, 0, 4}}});
  std::vector<glm::vec3> corners;
  router.find_route({0, 0, 0}, {0, 0, 10}, corners);
  EXPECT_GT(corners.size(), 2u);
}

TEST(FloorRouter, AVeryLargeFloorStaysWithinTheCellBudget) {
  FloorRouter router;
  router.set_obstacles({{{-50, 0, 490}, {50, 1, 510}}});
  std::vector<glm::vec3> corners;
  EXPECT_TRUE(router.find_route({-400, 0, 0}, {400, 0, 1000}, corners));
  EXPECT_GT(corners.size(), 2u);
  EXPECT_TRUE(vec_near(corners.back(), glm::vec3(400, 0, 1000), 1e-3f));
}

}  // namespace
}  // namespace sk
