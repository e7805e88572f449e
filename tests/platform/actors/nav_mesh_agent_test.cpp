/*
 * Walks a NavMeshAgent across an empty world, or round one box of a shared NavFloor, and checks
 * where its figure ends up. Setting a destination leaves the route pending; the agent's next frame
 * works it out and, unless the agent is stopped, takes the first step. The tests therefore tick
 * once to look at a fresh route and run for seconds to look at the arrival. Stopping the agent and
 * moving its figure are tried on the same route of six units.
 */
#include "platform/actors/nav_mesh_agent.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "actor_world.h"
#include "platform/actors/nav_floor.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

/// A figure standing at the origin with its agent, ready to walk.
class Agent : public ActorWorld {
 protected:
  Agent() { world.tick(0.1); }  // the scene's first frame: nowhere to go yet

  GameObject& figure = point("figure", {0, 0, 0});
  NavMeshAgent& agent = figure.add_component<NavMeshAgent>();
};

TEST_F(Agent, TheRouteIsPendingUntilTheAgentsNextFrame) {
  agent.set_destination({6, 0, 0});
  EXPECT_TRUE(agent.path_pending());
  // A pending route has no length yet. Infinity keeps code that waits for a small remaining
  // distance from taking it for an arrival.
  EXPECT_TRUE(std::isinf(agent.remaining_distance()));
  world.tick(0.1);
  EXPECT_FALSE(agent.path_pending());
  // It starts walking in the same frame it routes, speeding up from rest.
  EXPECT_GT(agent.remaining_distance(), 5.9f);
  EXPECT_LT(agent.remaining_distance(), 6.0f);
  EXPECT_NEAR(agent.remaining_distance() + figure.position().x, 6.0f, 1e-4f);
}

TEST_F(Agent, WalksToTheDestinationAtItsOwnHeightAndStandsThere) {
  figure.set_position({0, 1, 0});
  // The destination's height of 5 is ignored: the figure keeps y = 1 and the remaining distance
  // still falls to 0.
  agent.set_destination({0, 5, 6});
  run(4.0);
  EXPECT_NEAR(figure.position().z, 6.0f, 1e-3f);
  EXPECT_FLOAT_EQ(figure.position().y, 1.0f);
  EXPECT_NEAR(agent.remaining_distance(), 0.0f, 1e-3f);
  // It faces the way it walked: +Z.
  EXPECT_NEAR(glm::dot(figure.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

TEST_F(Agent, StoppingDistanceEndsTheWalkShortOfTheDestination) {
  agent.stopping_distance = 1.5f;
  agent.set_destination({6, 0, 0});
  run(4.0);
  EXPECT_NEAR(figure.position().x, 4.5f, 1e-3f);
}

TEST_F(Agent, StopHaltsAtOnceAndReleaseWalksOnAlongTheSameRoute) {
  agent.set_destination({6, 0, 0});
  run(1.0);
  agent.stop();
  EXPECT_TRUE(agent.is_stopped());
  const glm::vec3 halted = figure.position();
  const float left = agent.remaining_distance();
  run(5.0);
  EXPECT_EQ(figure.position(), halted);
  EXPECT_FLOAT_EQ(agent.remaining_distance(), left);
  agent.release();
  run(4.0);
  EXPECT_NEAR(figure.position().x, 6.0f, 1e-3f);
}

TEST_F(Agent, ADestinationSetWhileStoppedWaitsForTheRelease) {
  agent.stop();
  agent.set_destination({6, 0, 0});
  run(3.0);
  EXPECT_EQ(figure.position(), glm::vec3(0.0f));
  // Stopping holds back the walk but not the routing, so the route is known and its full 6 units
  // are left.
  EXPECT_FALSE(agent.path_pending());
  EXPECT_NEAR(agent.remaining_distance(), 6.0f, 1e-4f);
}

TEST_F(Agent, WalksRoundTheBoxesOfTheSharedFloor) {
  auto& floor = world.set_service(std::make_unique<NavFloor>());
  floor.add_box({{2, 0, -2}, {4, 2, 2}});  // a shelf across the straight line
  agent.set_destination({6, 0, 0});
  world.tick(0.1);
  // Straight across is 6. Round the box's corners at z = 2 the way is at least 2.83 + 2 + 2.83 =
  // 7.66, so more than 6.5 is left even after the first step.
  EXPECT_GT(agent.remaining_distance(), 6.5f);
  run(6.0);
  EXPECT_NEAR(figure.position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(figure.position().z, 0.0f, 1e-3f);
}

TEST_F(Agent, WalksStraightWithoutASharedFloor) {
  agent.set_destination({6, 0, 0});
  world.tick(0.1);
  EXPECT_NEAR(agent.remaining_distance() + figure.position().x, 6.0f, 1e-4f);
}

TEST_F(Agent, AFigureMovedByTheGameWalksOnFromWhereItWasPut) {
  agent.set_destination({6, 0, 0});
  run(1.0);
  figure.set_position({0, 0, 3});
  world.tick(0.1);
  EXPECT_GT(figure.position().x, 0.0f);
  // The new route runs from (0, 3) to (6, 0) in x and z, so z = 3 - x / 2: at x = 0.2 the figure
  // should be at z = 2.9.
  EXPECT_NEAR(figure.position().z, 3.0f - 3.0f * figure.position().x / 6.0f, 0.05f);
  run(4.0);
  EXPECT_NEAR(glm::length(figure.position() - glm::vec3(6, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(Agent, BadSettingsAreRefusedAndSetBack) {
  LogCapture log;
  agent.speed = -1.0f;
  agent.radius = NAN;
  // The fields are written directly, so it is this frame that finds the bad values, logs them by
  // name and puts back 3.5 and 0.5.
  world.tick(0.1);
  EXPECT_FLOAT_EQ(agent.speed, 3.5f);
  EXPECT_FLOAT_EQ(agent.radius, 0.5f);
  EXPECT_TRUE(log.contains("speed"));
  EXPECT_TRUE(log.contains("radius"));
}

}  // namespace
}  // namespace sk::test
