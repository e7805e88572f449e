/*
 * Checks SplinePath as a curve measured by distance walked: positions, directions and waypoints
 * are all looked up by the distance from the start. Most tests build a path from waypoints and
 * sample it along its length, comparing the samples with the waypoints, with each other or with
 * sums of short steps. Several tests share one table of routes, so a route added there is run
 * through all of them.
 */
#include "platform/motion/spline_path.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "vec_near.h"

namespace sk {
namespace {

using test::vec_near;

struct PathCase {
  const char* name;
  std::vector<glm::vec3> waypoints;
  bool closed;
};

std::vector<PathCase> shop_routes() {
  return {
      {"straight aisle", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, false},
      {"round a shelf", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}, false},
      {"uneven steps", {{0, 0, 0}, {0.2f, 0, 0}, {6, 0, 0.5f}, {6.1f, 0, 4}, {2, 0, 9}}, false},
      {"up a ramp", {{0, 0, 0}, {2, 1, 0}, {4, 1, 2}}, false},
      {"closed loop", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true},
  };
}

TEST(SplinePath, PassesThroughEveryWaypointInOrder) {
  for (const PathCase& c : shop_routes()) {
    SCOPED_TRACE(c.name);
    const SplinePath path(c.waypoints, c.closed);
    // Starts below zero so that the first waypoint, at distance 0, passes the strict comparison.
    // Equal distances fail, which is why the shared routes contain no repeated points.
    float previous = -1.0f;
    for (std::size_t i = 0; i < c.waypoints.size(); ++i) {
      const float at = path.waypoint_distance(i);
      EXPECT_GT(at, previous);
      previous = at;
      EXPECT_TRUE(vec_near(path.position_at(at), c.waypoints[i], 1e-4f)) << "waypoint " << i;
    }
    EXPECT_EQ(path.waypoint_distance(0), 0.0f);
    // A closed path has one more stretch, from the last waypoint back to the first, so its full
    // length ends at the front.
    EXPECT_TRUE(vec_near(path.position_at(path.length()),
                         c.closed ? c.waypoints.front() : c.waypoints.back(), 1e-4f));
  }
}

TEST(SplinePath, LengthIsTheDistanceWalked) {
  for (const PathCase& c : shop_routes()) {
    SCOPED_TRACE(c.name);
    const SplinePath path(c.waypoints, c.closed);
    // Walk the curve in fine steps by its own parameterisation and add up the steps.
    constexpr int kSteps = 4000;
    float walked = 0.0f;
    glm::vec3 previous = path.position_at(0.0f);
    for (int k = 1; k <= kSteps; ++k) {
      const glm::vec3 next =
          path.position_at(path.length() * static_cast<float>(k) / static_cast<float>(kSteps));
      walked += glm::length(next - previous);
      previous = next;
    }
    // Short straight steps cut the bends slightly, so the sum may fall a little under the length;
    // 0.2 percent allows for that.
    EXPECT_NEAR(walked, path.length(), path.length() * 0.002f);
    // A curve through the waypoints is never shorter than the straight lines between them.
    float chords = 0.0f;
    for (std::size_t i = 1; i < c.waypoints.size(); ++i)
      chords += glm::length(c.waypoints[i] - c.waypoints[i - 1]);
    // The closing stretch is part of the length, so its chord has to be counted as well.
    if (c.closed) chords += glm::length(c.waypoints.front() - c.waypoints.back());
    EXPECT_GE(path.length(), chords - 1e-3f);
  }
}

TEST(SplinePath, StraightWaypointsGiveAStraightEvenlyMeasuredLine) {
  // The stretches are 1 and 4 units long. A lookup that gave each an equal share of the path would
  // put distance 2.5 at x = 1 instead of 2.5.
  const SplinePath path({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}});
  EXPECT_NEAR(path.length(), 5.0f, 1e-4f);
  for (float d : {0.5f, 1.0f, 2.5f, 4.9f})
    EXPECT_TRUE(vec_near(path.position_at(d), glm::vec3(d, 0, 0), 1e-3f)) << d;
  EXPECT_TRUE(vec_near(path.direction_at(3.0f), glm::vec3(1, 0, 0), 1e-4f));
}

TEST(SplinePath, DistancesOutsideThePathAreClampedToItsEnds) {
  const SplinePath path({{1, 0, 1}, {3, 0, 1}, {3, 0, 4}});
  EXPECT_TRUE(vec_near(path.position_at(-5.0f), glm::vec3(1, 0, 1), 1e-5f));
  EXPECT_TRUE(vec_near(path.position_at(path.length() + 10.0f), glm::vec3(3, 0, 4), 1e-4f));
  // Clamping covers directions too: before the start, the path points the way it sets off.
  EXPECT_TRUE(vec_near(path.direction_at(-1.0f), path.direction_at(0.0f), 1e-5f));
}

TEST(SplinePath, DirectionIsTheUnitTangent) {
  const SplinePath path({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
  constexpr float kProbe = 1e-3f;
  // Keeping 0.2 from both ends leaves room for the probes on either side; a probe clamped at an
  // end would shorten the chord and make it one-sided.
  for (float d = 0.2f; d < path.length() - 0.2f; d += 0.37f) {
    const glm::vec3 direction = path.direction_at(d);
    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
    const glm::vec3 chord =
        glm::normalize(path.position_at(d + kProbe) - path.position_at(d - kProbe));
    EXPECT_TRUE(vec_near(direction, chord, 2e-2f)) << "at " << d;
  }
}

TEST(SplinePath, RepeatedWaypointsStayFinite) {
  // Scene routes sometimes carry the same point twice.
  const SplinePath path({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 2}});
  EXPECT_TRUE(std::isfinite(path.length()));
  // The two real stretches are 2 units each. The margin of 0.5 leaves room for the curve to swing
  // out at the corner.
  EXPECT_NEAR(path.length(), 4.0f, 0.5f);
  for (float d = 0.0f; d <= path.length(); d += 0.05f) {
    const glm::vec3 p = path.position_at(d);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d;
    const glm::vec3 v = path.direction_at(d);
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << d;
  }
  // Waypoint 3 is the second of the two points at (2, 0, 0), so a repeated point still has a
  // distance of its own that leads back to it.
  EXPECT_TRUE(vec_near(path.position_at(path.waypoint_distance(3)), glm::vec3(2, 0, 0), 1e-4f));
}

TEST(SplinePath, TinyPathsHaveNoLengthAndNoDirection) {
  const SplinePath none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.length(), 0.0f);
  // Where there is no direction the result is the zero vector, not a unit one, so callers cannot
  // count on a length of 1.
  EXPECT_EQ(none.direction_at(0.0f), glm::vec3(0.0f));

  const SplinePath one({{2, 0, 3}});
  EXPECT_EQ(one.length(), 0.0f);
  EXPECT_TRUE(vec_near(one.position_at(1.0f), glm::vec3(2, 0, 3), 0.0f));
  EXPECT_EQ(one.direction_at(0.0f), glm::vec3(0.0f));
}

// Followers take both at once; they must be exactly the two asked one by one, on every kind of
// path, at its ends, past them and on a resting spot.
TEST(SplinePath, PointAtIsThePositionAndTheDirectionAtOnce) {
  std::vector<PathCase> paths = shop_routes();
  paths.push_back({"repeated points", {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, false});
  paths.push_back({"one point", {{2, 0, 3}}, false});
  paths.push_back({"no points", {}, false});
  for (const PathCase& c : paths) {
    SCOPED_TRACE(c.name);
    const SplinePath path(c.waypoints, c.closed);
    // Starting at -1 and ending 1 past the length samples both clamped ends, and gives even a path
    // without length 17 samples. Steps of 0.125 add up exactly in binary.
    for (float d = -1.0f; d <= path.length() + 1.0f; d += 0.125f) {
      const SplinePath::Point point = path.point_at(d);
      // Compared without a tolerance: point_at has to give the very same floats as the separate
      // calls, not just close ones.
      EXPECT_EQ(point.position, path.position_at(d)) << "at " << d;
      EXPECT_EQ(point.direction, path.direction_at(d)) << "at " << d;
    }
  }
}

}  // namespace
}  // namespace sk
