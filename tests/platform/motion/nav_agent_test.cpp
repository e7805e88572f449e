/*
 * Drives NavAgent with fixed time steps and checks how it routes, walks, brakes and halts. Setting
 * a destination leaves the path pending; the next step finds the route and, unless the agent is
 * stopped, starts walking it, so the tests step before they read corners or a partial path. The
 * remaining distance is measured along the route to its end, and the agent counts as arrived once
 * it rests at its stopping distance from there.
 */
#include "platform/motion/nav_agent.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "vec_near.h"

namespace sk {
namespace {

using test::vec_near;

constexpr float kFrame = 1.0f / 60.0f;

// Steps until the agent has arrived, or gives up after `seconds`; returns the time taken.
float walk_until_arrived(NavAgent& agent, float seconds = 30.0f) {
  float t = 0.0f;
  // Steps before it tests for arrival, so a destination set just before the call gets routed
  // first. On a timeout the result is at least `seconds`, and the callers notice through their own
  // checks on the agent.
  while (t < seconds) {
    agent.step(kFrame);
    t += kFrame;
    if (agent.arrived()) break;
  }
  return t;
}

TEST(NavAgent, PathIsPendingFromTheDestinationUntilTheNextStep) {
  NavAgent agent({0, 0, 0});
  EXPECT_FALSE(agent.path_pending());
  EXPECT_EQ(agent.remaining_distance(), 0.0f);

  agent.set_destination({0, 0, 10});
  EXPECT_TRUE(agent.path_pending());
  // Unknown until routed, so a walker testing "remaining < 0.5" does not think it has arrived.
  EXPECT_EQ(agent.remaining_distance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(agent.arrived());

  agent.step(kFrame);
  EXPECT_FALSE(agent.path_pending());
  // The distance left and the distance walked add up to 10, so the first frame's move is already
  // taken off.
  EXPECT_NEAR(agent.remaining_distance() + glm::length(agent.position()), 10.0f, 1e-4f);
  EXPECT_GT(agent.position().z, 0.0f);  // it started walking in the same step
}

TEST(NavAgent, SpeedsUpToItsSpeedAndFacesTheWayItWalks) {
  NavAgent agent({0, 0, 0});
  agent.set_destination({20, 0, 0});
  agent.step(0.1f);
  EXPECT_NEAR(glm::length(agent.velocity()), 0.8f, 1e-4f);  // 8 units/s^2 for 0.1 s
  // Eleven steps make 1.1 s, which at 8 units/s^2 would give 8.8, so the speed limit of 3.5 has to
  // cap it. At most 3.85 of the 20 units are walked by then, too few for braking to have begun.
  for (int i = 0; i < 10; ++i) agent.step(0.1f);
  EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 1e-4f);
  EXPECT_TRUE(vec_near(agent.rotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-4f));
}

TEST(NavAgent, ArrivesOnTheDestinationAtRestAndStaysThere) {
  NavAgent agent({1, 0, 1});
  agent.set_destination({1, 0, 11});
  const float took = walk_until_arrived(agent);
  // 10 units at 3.5 with speeding up and braking: a little over 10 / 3.5 seconds.
  EXPECT_GT(took, 10.0f / 3.5f);
  // Reaching 3.5 at 8 units/s^2 takes about 0.44 s and costs about 0.22 s against walking at full
  // speed throughout. Braking at the same rate costs as much again, so about 3.3 s is expected and
  // the limit is near 3.86 s.
  EXPECT_LT(took, 10.0f / 3.5f + 1.0f);
  EXPECT_TRUE(agent.arrived());
  EXPECT_TRUE(vec_near(agent.position(), glm::vec3(1, 0, 11), 1e-3f));
  agent.step(kFrame);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  EXPECT_EQ(agent.remaining_distance(), 0.0f);
}

TEST(NavAgent, BrakingNeverOvershootsTheStoppingPoint) {
  struct Case {
    float stopping_distance;
    float acceleration;
  };
  // The last case never reaches full speed: it has 7 units to cover, while speeding up to 3.5 and
  // braking again at 1 unit/s^2 would take 12.25. At 100 units/s^2 full speed comes within three
  // frames, so braking has to cope with coarse steps.
  for (const Case c : {Case{0.0f, 8.0f}, Case{2.0f, 8.0f}, Case{0.0f, 100.0f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stopping_distance << " acc " << c.acceleration);
    NavAgent agent({0, 0, 0});
    agent.set_stopping_distance(c.stopping_distance);
    agent.set_acceleration(c.acceleration);
    agent.set_destination({8, 0, 0});
    float farthest = 0.0f;
    // Runs the full 30 s without leaving at arrival, so creeping forward afterwards would show in
    // `farthest` too.
    for (int i = 0; i < 60 * 30; ++i) {
      agent.step(kFrame);
      farthest = std::max(farthest, agent.position().x);
    }
    EXPECT_TRUE(agent.arrived());
    // The distance is counted to the destination, not to the stopping point: with a stopping
    // distance of 2 the agent rests at x = 6 and still has 2 left.
    EXPECT_NEAR(agent.remaining_distance(), c.stopping_distance, 1e-3f);
    EXPECT_LE(farthest, 8.0f - c.stopping_distance + 1e-4f);
  }
}

TEST(NavAgent, WalksOnTheFloorAtItsOwnHeight) {
  NavAgent agent({0, 0.5f, 0});
  agent.set_destination({3, 2.0f, 4});
  agent.step(kFrame);
  // On the floor this is a 3-4-5 triangle, so the route is 5 long. Counting the 1.5 difference in
  // height would make it about 5.22.
  EXPECT_NEAR(agent.remaining_distance() + glm::length(agent.position() - glm::vec3(0, 0.5f, 0)),
              5.0f, 1e-4f);
  walk_until_arrived(agent);
  EXPECT_TRUE(vec_near(agent.position(), glm::vec3(3, 0.5f, 4), 1e-3f));
}

TEST(NavAgent, StopHaltsAtOnceAndReleaseWalksOnAlongTheSameRoute) {
  NavAgent agent({0, 0, 0});
  agent.set_destination({0, 0, 10});
  // One second brings the agent to full speed in the middle of the route, so the halt below has
  // real motion to cancel.
  for (int i = 0; i < 60; ++i) agent.step(kFrame);
  const glm::vec3 held = agent.position();
  const float left = agent.remaining_distance();

  agent.set_stopped(true);
  for (int i = 0; i < 120; ++i) agent.step(kFrame);
  EXPECT_TRUE(agent.is_stopped());
  // A tolerance of 0 allows no coasting at all, not even in the first stopped frame.
  EXPECT_TRUE(vec_near(agent.position(), held, 0.0f));
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(agent.remaining_distance(), left);
  EXPECT_FALSE(agent.arrived());

  // A new destination while stopped is routed but not walked.
  agent.set_destination({0, 0, 12});
  agent.step(kFrame);
  EXPECT_FALSE(agent.path_pending());
  EXPECT_TRUE(vec_near(agent.position(), held, 0.0f));

  agent.set_stopped(false);
  agent.step(0.1f);
  EXPECT_NEAR(glm::length(agent.velocity()), 0.8f, 1e-4f);  // from rest again
  walk_until_arrived(agent);
  EXPECT_TRUE(vec_near(agent.position(), glm::vec3(0, 0, 12), 1e-3f));
}

TEST(NavAgent, ANewDestinationAfterArrivingIsPendingAgain) {
  NavAgent agent({0, 0, 0});
  agent.set_destination({2, 0, 0});
  walk_until_arrived(agent);
  ASSERT_TRUE(agent.arrived());
  agent.set_destination({2, 0, 3});
  EXPECT_TRUE(agent.path_pending());
  EXPECT_FALSE(agent.arrived());
  agent.step(kFrame);
  // The new goal is 3 units away and the first frame covers only about 0.002, so a value near 0
  // would be left over from the finished route.
  EXPECT_GT(agent.remaining_distance(), 2.9f);
}

TEST(NavAgent, RoutesAroundAShelfInTheWay) {
  NavAgent agent({0, 0, 0});
  const FloorBox shelf{{-2, 0, 4}, {2, 2, 6}};
  agent.set_obstacles({shelf});
  agent.set_destination({0, 0, 10});
  agent.step(kFrame);
  EXPECT_FALSE(agent.has_partial_path());
  EXPECT_GT(agent.remaining_distance(), 10.0f);  // the way round is longer than straight
  // Two corners would be just the start and the goal; a third means the route bends.
  EXPECT_GT(agent.corners().size(), 2u);

  for (int i = 0; i < 60 * 30 && !agent.arrived(); ++i) {
    agent.step(kFrame);
    const glm::vec3 p = agent.position();
    // Never inside the shelf, nor closer to it than the agent's radius (a little grid slack).
    const float dx = std::max({shelf.min.x - p.x, 0.0f, p.x - shelf.max.x});
    const float dz = std::max({shelf.min.z - p.z, 0.0f, p.z - shelf.max.z});
    // The larger of the two axis gaps is never more than the true distance to the shelf, so this
    // is the stricter test at its corners. With the default radius of 0.5 the limit is 0.45.
    ASSERT_GT(std::max(dx, dz), agent.radius() - 0.05f) << "at " << p.x << ", " << p.z;
  }
  EXPECT_TRUE(agent.arrived());
  EXPECT_TRUE(vec_near(agent.position(), glm::vec3(0, 0, 10), 1e-3f));
}

TEST(NavAgent, WithoutObstaclesInTheWayItWalksStraight) {
  NavAgent agent({0, 0, 0});
  agent.set_obstacles({{{5, 0, 5}, {6, 1, 6}}});  // off to the side
  agent.set_destination({0, 0, 10});
  agent.step(kFrame);
  EXPECT_EQ(agent.corners().size(), 2u);
  EXPECT_NEAR(agent.remaining_distance() + agent.position().z, 10.0f, 1e-4f);
}

TEST(NavAgent, ADestinationInsideABoxGetsAsCloseAsItCan) {
  NavAgent agent({0, 0, 0});
  // A wide display stand with the destination inside it, near its front.
  agent.set_obstacles({{{-3, 0, 4}, {3, 1, 6}}});
  agent.set_destination({0, 0, 4.5f});
  walk_until_arrived(agent);
  EXPECT_TRUE(agent.has_partial_path());
  EXPECT_TRUE(agent.arrived());
  // It ends in front of the stand, at about its radius from it.
  EXPECT_NEAR(agent.position().z, 4.0f - agent.radius(), 0.25f);
  EXPECT_NEAR(agent.position().x, 0.0f, 0.25f);
}

TEST(NavAgent, RefusesBadSettingsAndKeepsItsOwn) {
  NavAgent agent;
  // The capture has to exist before the setters run, as the count below expects one line from each
  // of the five refused calls.
  LogCapture log;
  agent.set_speed(-1.0f);
  agent.set_acceleration(std::numeric_limits<float>::quiet_NaN());
  agent.set_stopping_distance(-0.5f);
  agent.set_radius(-2.0f);
  agent.set_destination({std::numeric_limits<float>::infinity(), 0, 0});
  EXPECT_EQ(agent.speed(), 3.5f);
  EXPECT_EQ(agent.acceleration(), 8.0f);
  EXPECT_EQ(agent.stopping_distance(), 0.0f);
  EXPECT_EQ(agent.radius(), 0.5f);
  EXPECT_FALSE(agent.has_destination());
  EXPECT_EQ(log.count("nav agent"), 5);
  EXPECT_TRUE(log.contains("nav agent: radius -2 refused"));
}

}  // namespace
}  // namespace sk
