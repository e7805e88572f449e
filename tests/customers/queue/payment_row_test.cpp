/*
 * Sends a PaymentQueueWalker round three waypoints, frame by frame, and checks the order of its
 * visits, its halts and its start-up messages. The figure is built switched off, so a test can
 * first change the waypoints or the index and then switch it on to start the walker. Halts are
 * read from the agent's stopped flag after each frame, so their times fall on frame ends.
 */
#include "customers/queue_walkers/payment_queue_walker.h"

#include <gtest/gtest.h>
#include <array>

#include <glm/geometric.hpp>

#include "platform/services/log.h"
#include "queue_fixture.h"

namespace sk::test {
namespace {

/// A figure at the origin walking a loop of three corners of a square, 4 units a side.
class PaymentRow : public QueueFloor {
 protected:
  PaymentRow() {
    for (glm::vec3 at : {glm::vec3(4, 0, 0), glm::vec3(4, 0, 4), glm::vec3(0, 0, 4)})
      walker.waypoints.push_back(point("wp", at).ref());
  }
  NavMeshAgent& agent() { return *body.get_component<NavMeshAgent>(); }

  /// One halt of the figure: where and when it stopped and when it walked on.
  struct Halt {
    int waypoint;
    glm::vec3 at;
    double stopped;
    double released = -1.0;
  };
  // Compares the stopped flag with that of the frame before: a change to stopped opens a Halt, a
  // change back fills in the release time of the last one. A halt still open when the run ends
  // keeps released at -1.
  std::vector<Halt> watch(double seconds) {
    std::vector<Halt> halts;
    bool was_stopped = false;
    run(seconds, [&] {
      const bool stopped = agent().is_stopped();
      if (stopped && !was_stopped)
        halts.push_back({walker.waypoint_index, body.position(), world.time()});
      if (!stopped && was_stopped) halts.back().released = world.time();
      was_stopped = stopped;
    });
    return halts;
  }

  // Must stay above walker: members are initialised in order of declaration, and the walker is
  // added to this figure.
  GameObject& body = figure("figure", {0, 0, 0});
  PaymentQueueWalker& walker = body.add_component<PaymentQueueWalker>();
};

TEST_F(PaymentRow, ThreeWaypointsAreVisitedInOrderWithATwoSecondWaitAtEach) {
  body.set_active(true);
  const std::vector<Halt> halts = watch(25.0);
  ASSERT_GE(halts.size(), 5u);
  const std::array<int, 5> expected{0, 1, 2, 0, 1};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(halts[i].waypoint, expected[i]);
    const glm::vec3 target = walker.waypoints[static_cast<std::size_t>(expected[i])]->position();
    EXPECT_LT(glm::length(halts[i].at - target), 0.5f);
    // Both times are frame ends, 20 frames of 0.1 seconds apart, so the tolerance only has to
    // absorb rounding in the summed clock.
    EXPECT_NEAR(halts[i].released - halts[i].stopped, 2.0, 1e-6);
  }
}

TEST_F(PaymentRow, ItStandsStillWhileItWaits) {
  body.set_active(true);
  // Gives up after 100 frames, ten seconds, so a figure that never halts fails the assertion below
  // instead of looping for ever.
  for (int i = 0; i < 100 && !agent().is_stopped(); ++i) world.tick(kFrame);
  ASSERT_TRUE(agent().is_stopped());
  const glm::vec3 halted = body.position();
  // Just short of the two-second wait, so the figure must not have set off yet.
  run(1.9);
  EXPECT_EQ(body.position(), halted);
}

TEST_F(PaymentRow, WithoutWaypointsItNeverMoves) {
  walker.waypoints.clear();
  body.set_position({1, 0, 1});
  body.set_active(true);
  run(10.0);
  EXPECT_EQ(body.position(), glm::vec3(1, 0, 1));
  EXPECT_FALSE(agent().has_destination());
  EXPECT_FALSE(walker.is_invoking("resume_moving"));
}

TEST_F(PaymentRow, AStartIndexOutsideTheLoopStartsAtTheFirstWaypoint) {
  walker.waypoint_index = 7;
  LogCapture log;
  body.set_active(true);
  const std::vector<Halt> halts = watch(3.0);
  EXPECT_TRUE(log.contains("waypoint 7 is outside 0..2"));
  ASSERT_FALSE(halts.empty());
  EXPECT_EQ(halts[0].waypoint, 0);
}

TEST_F(PaymentRow, AWaypointGoneFromTheSceneIsNamedInTheLog) {
  world.destroy(walker.waypoints[0]);
  world.tick(kFrame);
  LogCapture log;
  body.set_active(true);
  world.tick(kFrame);
  EXPECT_TRUE(log.contains("PaymentQueueWalker on 'figure': waypoint 0 is missing from the scene"));
}

TEST_F(PaymentRow, AFigureWithoutAnAgentStaysPutAndSaysWhy) {
  // Made with point() and not figure(), which is what leaves it without an agent.
  GameObject& lone = point("lone", {0, 0, 0});
  LogCapture log;
  auto& other = lone.add_component<PaymentQueueWalker>();
  other.waypoints = walker.waypoints;
  run(5.0);
  EXPECT_TRUE(log.contains("no NavMeshAgent"));
  EXPECT_EQ(lone.position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace sk::test
