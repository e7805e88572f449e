/*
 * Walks one customer along a four-point route in a simulated world and checks where it stands and
 * which waypoints it reports. The Route fixture lays out the points, attaches the follower and
 * registers a listener that stores each reported index with the world time. A test changes the
 * follower or its object between calls to run(), then compares position, indices and times. Time
 * moves only through run() or world.tick(), so expected values follow from speed times seconds.
 */
#include "platform/actors/spline_follower.h"

#include <gtest/gtest.h>

#include <string>

#include "actor_world.h"
#include "platform/actors/waypoint_listener.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

/// Notes into a shared list what its follower passes, as a customer's route state would.
class WaypointNotes : public Component, public WaypointListener {
 public:
  static constexpr const char* kTypeName = "WaypointNotes";
  std::vector<std::string>* notes = nullptr;
  void on_waypoint(int waypoint) override {
    notes->push_back("component:" + std::to_string(waypoint));
  }
  // Publishes the method under the name "Passed", which a bound call looks up by string. The
  // "bound:" prefix tells this path from the direct on_waypoint call in the shared list.
  void visit(FieldVisitor& v) override {
    v.method_with<int>(
        "Passed", [this](int waypoint) { notes->push_back("bound:" + std::to_string(waypoint)); });
  }
};

/// A straight route along x through waypoints 2 units apart: at speed 1, waypoint i is
/// reached after 2i seconds.
class Route : public ActorWorld {
 protected:
  Route() {
    for (float x : {0.0f, 2.0f, 4.0f, 6.0f})
      follower.waypoints.push_back(point("wp", {x, 0, 0}).ref());
    follower.add_waypoint_listener([this](int w) {
      passed.push_back(w);
      times.push_back(world.time());
    });
  }
  float x() const { return walker.position().x; }

  // Declaration order matters: the follower is added to the walker, so the walker must be
  // initialised first. The constructor body then finds both ready.
  GameObject& walker = world.create_object("customer");
  SplineFollower& follower = walker.add_component<SplineFollower>();
  std::vector<int> passed;
  std::vector<double> times;
};

TEST_F(Route, WalksTheRouteAndReportsEachWaypointOnceInOrder) {
  run(7.0);
  EXPECT_EQ(passed, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(times.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], 2.0 * (i + 1), 0.11);
  EXPECT_NEAR(x(), 6.0f, 1e-3f);
  EXPECT_TRUE(follower.finished());
  EXPECT_EQ(follower.last_waypoint(), 3);
}

TEST_F(Route, TellsComponentsOfItsObjectThenBoundCallsThenCodeListeners) {
  std::vector<std::string> notes;
  auto& listener = walker.add_component<WaypointNotes>();
  listener.notes = &notes;
  // The strings must match kTypeName and the name given in visit().
  follower.on_waypoint.push_back({walker.ref(), "WaypointNotes", "Passed", {}});
  follower.add_waypoint_listener([&](int w) { notes.push_back("code:" + std::to_string(w)); });
  // Only waypoint 1, due at 2 s, falls within 2.2 s, so each route contributes one note and their
  // order is plain.
  run(2.2);
  EXPECT_EQ(notes, (std::vector<std::string>{"component:1", "bound:1", "code:1"}));
}

TEST_F(Route, PauseHaltsWithNoTimeLimitAndResumeWalksOnFromThere) {
  run(1.0);
  follower.pause();
  const float halted_at = x();
  run(30.0);
  EXPECT_FLOAT_EQ(x(), halted_at);
  EXPECT_TRUE(passed.empty());
  follower.resume();
  run(1.2);
  EXPECT_EQ(passed, std::vector<int>{1});
  // One second of walking, 30 halted and one more for the second unit: 1 + 30 + 1 = 32.
  EXPECT_NEAR(times[0], 32.0, 0.11);
}

TEST_F(Route, AHaltedFollowerLeavesItsObjectWhereTheGamePutsIt) {
  run(1.0);
  follower.pause();
  walker.set_position({10, 0, 5});  // the customer steps up to the bill position
  run(1.0);
  EXPECT_EQ(walker.position(), glm::vec3(10, 0, 5));
}

TEST_F(Route, SpeedTakesEffectFromTheNextFrame) {
  run(1.0);
  follower.set_speed(4.0f);
  run(0.3);
  // One unit in the first second, then 0.3 s at speed 4 adds 1.2, which also carries it past
  // waypoint 1 at x = 2.
  EXPECT_NEAR(x(), 2.2f, 1e-2f);
  EXPECT_EQ(passed, std::vector<int>{1});
}

TEST_F(Route, ANegativeSpeedIsRefusedAndTheOldOneKept) {
  LogCapture log;
  // Written straight to the field, so the refusal shows only once the world runs. The full unit
  // walked in that second shows that the old speed held throughout.
  follower.speed = -3.0f;
  run(1.0);
  EXPECT_TRUE(log.contains("speed"));
  EXPECT_FLOAT_EQ(follower.speed, 1.0f);
  EXPECT_NEAR(x(), 1.0f, 1e-2f);
}

struct StartCase {
  int start;
  float placed_x;             // where the walk begins
  std::vector<int> reported;  // over the whole walk
  bool warns;
};

class StartWaypoints : public Route, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartWaypoints, AWalkStartsFromItsStartWaypointWithoutReportingIt) {
  const StartCase c = GetParam();
  LogCapture log;
  // A restored customer: told where to start while its follower still waits to be enabled.
  follower.set_enabled(false);
  run(1.0);
  follower.set_start_waypoint(c.start);
  follower.set_enabled(true);
  // A step this short places the walker but moves it only 0.0001 units, so x still shows the
  // starting point.
  world.tick(0.0001);
  EXPECT_NEAR(x(), c.placed_x, 1e-2f);
  run(10.0);
  EXPECT_EQ(passed, c.reported);
  EXPECT_EQ(log.contains("start waypoint"), c.warns);
}

// Index 9 lies past the last waypoint, 3: the walk is placed at the route's end with a warning and
// has nothing left to report. Test names are built from the start index, so each case needs a
// different one.
INSTANTIATE_TEST_SUITE_P(Indices, StartWaypoints,
                         ::testing::Values(StartCase{0, 0.0f, {1, 2, 3}, false},
                                           StartCase{2, 4.0f, {3}, false},
                                           StartCase{9, 6.0f, {}, true}),
                         [](const ::testing::TestParamInfo<StartCase>& case_info) {
                           return "FromWaypoint" + std::to_string(case_info.param.start);
                         });

TEST_F(Route, StartWaypointAfterTheWalkBeganPutsItThereAtOnce) {
  run(1.0);
  follower.set_start_waypoint(2);
  // No tick comes between the call and this check, so the move must happen inside
  // set_start_waypoint.
  EXPECT_NEAR(x(), 4.0f, 1e-3f);
  run(2.2);
  EXPECT_EQ(passed, std::vector<int>{3});
}

TEST_F(Route, ADisabledFollowerOrInactiveObjectStandsStill) {
  follower.set_enabled(false);
  run(3.0);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  follower.set_enabled(true);
  walker.set_active(false);
  run(3.0);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  walker.set_active(true);
  // Six idle seconds came before this. Had they counted as walking, more than waypoint 1 would be
  // reported.
  run(2.2);
  EXPECT_EQ(passed, std::vector<int>{1});
}

TEST_F(Route, ARemovedListenerHearsNothingMore) {
  std::vector<int> heard;
  // Declared before the lambda, which captures it by reference and reads it only when called,
  // after the assignment below.
  SplineFollower::ListenerId id = 0;
  // Removes itself while the follower is telling its listeners.
  id = follower.add_waypoint_listener([&](int w) {
    heard.push_back(w);
    follower.remove_waypoint_listener(id);
  });
  run(7.0);
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_EQ(passed, (std::vector<int>{1, 2, 3}));  // the others still hear every waypoint
}

TEST_F(Route, AMissingWaypointLeavesItStandingWithAWarning) {
  LogCapture log;
  follower.waypoints[2] = ObjectRef{};
  run(5.0);
  EXPECT_TRUE(log.contains("waypoint 2 is missing"));
  // Waypoint 1 is intact and 5 s would reach it, yet the walker must not set off at all.
  EXPECT_EQ(walker.position(), glm::vec3(0.0f));
  EXPECT_TRUE(passed.empty());
}

}  // namespace
}  // namespace sk::test
