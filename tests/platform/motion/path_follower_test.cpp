/*
 * Walks a PathFollower along spline paths in time steps and compares its place, facing and
 * reported events with hand-worked values. Each step moves it by speed times time and returns the
 * waypoints passed on the way in order, with the end reported after the last of them. A follower
 * does not move until it is enabled, so the tests set up path, speed and end behaviour around that
 * switch and then collect events step by step.
 */
#include "platform/motion/path_follower.h"

#include <limits>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "vec_near.h"

namespace sk {
namespace {

using test::vec_near;

PathEvent passed(int waypoint) {
  return {PathEventKind::waypoint_passed, waypoint};
}
PathEvent end_at(int waypoint) {
  return {PathEventKind::reached_end, waypoint};
}
// std::span has no equality operator, so the events go into a vector that EXPECT_EQ can compare.
std::vector<PathEvent> copied(std::span<const PathEvent> events) {
  return {events.begin(), events.end()};
}

// A customer's route: straight along +X, one waypoint every 2 units.
class StraightRoute : public ::testing::Test {
 protected:
  // The route is 8 units long and takes 4 s at speed 2, with a waypoint passed each second.
  StraightRoute() : walker(SplinePath({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}})) {
    walker.set_speed(2.0f);
    walker.set_enabled(true);
  }

  std::vector<PathEvent> walk(float seconds, float dt = 0.1f) {
    std::vector<PathEvent> seen;
    // The slack absorbs rounding in the summed `t`. Without it, a sum just short of `seconds`
    // would add one more step, and walk(1.0f) could end at x = 2.2 instead of 2.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
      for (const PathEvent& e : walker.step(dt)) seen.push_back(e);
    return seen;
  }

  PathFollower walker;
};

TEST_F(StraightRoute, WalksAtItsSpeedFacingTheWayItGoes) {
  walk(1.5f);
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(3, 0, 0), 1e-3f));
  EXPECT_TRUE(vec_near(walker.rotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-4f));
}

TEST_F(StraightRoute, StandsStillUntilEnabled) {
  walker.set_enabled(false);
  EXPECT_TRUE(walker.step(1.0f).empty());
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(0, 0, 0), 0.0f));
}

TEST_F(StraightRoute, PauseHoldsThePlaceForAnyTimeAndResumeGoesOnFromIt) {
  walk(1.0f);
  const glm::vec3 held = walker.position();
  walker.pause();
  // A minute of paused time would cover the route many times over, so any time saved up during the
  // pause would show after resuming.
  EXPECT_TRUE(walk(60.0f, 0.5f).empty());
  EXPECT_TRUE(vec_near(walker.position(), held, 0.0f));
  walker.resume();
  walk(0.5f);
  // Half a second at speed 2 is 1 unit on from the held place.
  EXPECT_TRUE(vec_near(walker.position(), held + glm::vec3(1, 0, 0), 1e-3f));
}

TEST_F(StraightRoute, SpeedChangesTakeEffectOnTheNextStep) {
  walk(1.0f);  // at x = 2
  walker.set_speed(3.0f);
  walk(1.0f);
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(5, 0, 0), 1e-3f));
  // Zero is a valid speed that holds the walker in place, unlike the negative and non-finite
  // values that are refused.
  walker.set_speed(0.0f);
  walk(1.0f);
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(5, 0, 0), 1e-3f));
}

TEST_F(StraightRoute, RefusesANegativeOrNonFiniteSpeed) {
  for (float bad :
       {-3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // A fresh capture for each value, so that an earlier warning cannot satisfy the check for a
    // later one.
    LogCapture log;
    walker.set_speed(bad);
    EXPECT_EQ(walker.speed(), 2.0f);
    EXPECT_TRUE(log.contains("path follower: speed")) << bad;
  }
}

TEST_F(StraightRoute, StartWaypointPutsItThereAndReportsOnlyWhatComesAfter) {
  walker.set_start_waypoint(2);
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(4, 0, 0), 1e-4f));
  EXPECT_EQ(walker.last_waypoint(), 2);
  // From x = 4 the end is 2 s away, so 3 s runs past it. Waypoint 2 is missing from the list
  // because the walker was put there and did not pass it.
  EXPECT_EQ(walk(3.0f), (std::vector<PathEvent>{passed(3), passed(4), end_at(4)}));
  EXPECT_TRUE(walker.finished());
}

TEST_F(StraightRoute, StartWaypointOutOfRangeIsClampedWithAWarning) {
  LogCapture log;
  walker.set_start_waypoint(9);
  EXPECT_TRUE(log.contains("start waypoint 9 is outside 0..4"));
  EXPECT_EQ(walker.last_waypoint(), 4);
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(8, 0, 0), 1e-4f));
}

TEST_F(StraightRoute, OneLongStepReportsEveryWaypointItPassesInOrder) {
  walker.set_speed(10.0f);
  // 4.5 units: past waypoints 1 and 2.
  EXPECT_EQ(copied(walker.step(0.45f)), (std::vector<PathEvent>{passed(1), passed(2)}));
  // This step asks for 10 units with only 3.5 left, so the move is cut at the end of the path, and
  // the last waypoint is reported before the end.
  EXPECT_EQ(copied(walker.step(1.0f)), (std::vector<PathEvent>{passed(3), passed(4), end_at(4)}));
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(8, 0, 0), 1e-4f));
}

TEST_F(StraightRoute, StopsAtTheEndAndStaysThere) {
  // The end is reached after 4 s; the other 6 s of steps must add no second end event.
  const auto seen = walk(10.0f);
  EXPECT_EQ(seen, (std::vector<PathEvent>{passed(1), passed(2), passed(3), passed(4), end_at(4)}));
  EXPECT_TRUE(walker.finished());
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(8, 0, 0), 1e-4f));
  // Still facing along the last stretch, not spun round.
  EXPECT_TRUE(vec_near(walker.rotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-3f));
}

TEST_F(StraightRoute, LoopingJumpsBackToTheFirstWaypointAndGoesOn) {
  walker.set_end(PathEnd::loop);
  walker.set_speed(4.0f);
  const auto seen = walk(2.5f, 0.5f);  // 10 units: one lap of 8, then 2 more
  // An open path has a gap between its last and first waypoints, so the walker jumps it and the
  // first waypoint is reported after the end. The 2 units left of the 10 then bring it to waypoint
  // 1.
  EXPECT_EQ(seen, (std::vector<PathEvent>{passed(1), passed(2), passed(3), passed(4), end_at(4),
                                          passed(0), passed(1)}));
  EXPECT_FALSE(walker.finished());
  EXPECT_TRUE(vec_near(walker.position(), glm::vec3(2, 0, 0), 1e-3f));
}

TEST(PathFollowerLoop, AClosedPathRunsOnThroughItsFirstWaypoint) {
  PathFollower walker(SplinePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true));
  walker.set_end(PathEnd::loop);
  walker.set_enabled(true);
  walker.set_speed(walker.path().length());  // one lap per second
  std::vector<PathEvent> seen;
  for (int i = 0; i < 14; ++i)
    for (const PathEvent& e : walker.step(0.1f)) seen.push_back(e);
  // On a closed path the end of the lap is the first waypoint itself, so waypoint 0 is passed just
  // before the end, once per lap, and the end carries index 0. At 1.4 laps waypoint 1, a quarter
  // of the way round, has come up twice.
  EXPECT_EQ(seen, (std::vector<PathEvent>{passed(1), passed(2), passed(3), passed(0), end_at(0),
                                          passed(1)}));
  EXPECT_NEAR(walker.distance(), walker.path().length() * 0.4f, 1e-3f);
}

TEST(PathFollowerSpeed, KeepsAConstantSpeedRoundBends) {
  // Uneven waypoint spacing and sharp turns, as routes through a shop have.
  PathFollower walker(
      SplinePath({{0, 0, 0}, {0.5f, 0, 0}, {5, 0, 0}, {5, 0, 1}, {1, 0, 4}, {1, 0, 9}}));
  walker.set_speed(2.0f);
  walker.set_enabled(true);
  constexpr float kDt = 0.02f;
  glm::vec3 previous = walker.position();
  int steps = 0;
  while (!walker.finished() && steps < 10000) {
    walker.step(kDt);
    const float moved = glm::length(walker.position() - previous);
    previous = walker.position();
    ++steps;
    if (walker.finished()) break;  // the last step may be cut short by the end
    // Each step should cover 0.04 units, within 1 percent. The gap is measured in a straight line,
    // so a step round a bend comes out slightly short even at constant speed.
    ASSERT_NEAR(moved, 2.0f * kDt, 2.0f * kDt * 0.01f) << "step " << steps;
  }
  // Steps times 0.04 may exceed the length by up to one step, since the last step counts in full
  // even when the end cuts it short.
  EXPECT_NEAR(static_cast<float>(steps) * 2.0f * kDt, walker.path().length(), 2.0f * kDt);
}

TEST(PathFollowerEvents, EveryWaypointIsReportedOnceWhateverTheFrameTimes) {
  // Waypoints 3 and 4 share one spot and 1 and 2 are 0.1 apart, so a report based on nearness
  // could merge or drop them. The step times range from 0.048 units a step to 150, which is the
  // whole route in one step.
  const std::vector<glm::vec3> route = {{0, 0, 0}, {1, 0, 0},    {1.1f, 0, 0}, {3, 0, 2},
                                        {3, 0, 2}, {6, 0, 2.5f}, {6, 0, 7}};
  for (float dt : {0.016f, 0.1f, 0.37f, 2.0f, 50.0f}) {
    SCOPED_TRACE(dt);
    PathFollower walker{SplinePath(route)};
    walker.set_speed(3.0f);
    walker.set_enabled(true);
    std::vector<PathEvent> seen;
    // The count is a guard against an endless loop if the end is never reached.
    for (int i = 0; i < 2000 && !walker.finished(); ++i)
      for (const PathEvent& e : walker.step(dt)) seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<PathEvent>{passed(1), passed(2), passed(3), passed(4), passed(5),
                                            passed(6), end_at(6)}));
  }
}

TEST(PathFollowerEdges, PathsWithoutLengthEndAtOnceAndNeverSpin) {
  PathFollower nowhere;
  nowhere.set_enabled(true);
  EXPECT_TRUE(nowhere.step(1.0f).empty());

  PathFollower one_spot{SplinePath({{3, 0, 3}})};
  one_spot.set_end(PathEnd::loop);
  one_spot.set_enabled(true);
  // With no length to walk, a loop would return to its start without using up any of the step. The
  // follower therefore reports the end once and finishes, even though it was told to loop.
  EXPECT_EQ(copied(one_spot.step(1.0f)), std::vector<PathEvent>{end_at(0)});
  EXPECT_TRUE(one_spot.finished());
  EXPECT_TRUE(vec_near(one_spot.position(), glm::vec3(3, 0, 3), 0.0f));
}

}  // namespace
}  // namespace sk
