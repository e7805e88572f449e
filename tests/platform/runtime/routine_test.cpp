/*
 * Checks when coroutine routines and delayed calls resume, and what stops them, by ticking a World
 * in fixed steps. The Timed component notes a time or frame number in `marks` at each step, and
 * tests compare those with the frames in which the work should have run. Routines are started on
 * the component and move on only while the world ticks. Delayed calls are found by method name
 * through `visit` and follow different rules: deactivating the object ends its routines but not
 * its delayed calls.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "recorder.h"

namespace sk::test {
namespace {

/// Notes the game time at each step of its routines.
class Timed : public Component {
 public:
  static constexpr const char* kTypeName = "Timed";
  std::vector<double> marks;
  int calls = 0;

  Routine every(double seconds, int times) {
    for (int i = 0; i < times; ++i) {
      // Each wait begins in the frame that ended the one before, so any overshoot is carried into
      // the later marks.
      co_await wait_seconds(seconds);
      marks.push_back(world().time());
    }
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await next_frame();
      marks.push_back(static_cast<double>(world().frame_count()));
    }
  }
  Routine deactivate_self_after(double seconds) {
    co_await wait_seconds(seconds);
    game_object().set_active(false);
    marks.push_back(-1.0);  // the routine runs to its next wait, then stops
    co_await wait_seconds(seconds);
    marks.push_back(-2.0);
  }
  void visit(FieldVisitor& v) override {
    v.method("Call", [this] {
      ++calls;
      marks.push_back(world().time());
    });
  }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { world.registry().add<Timed>(); }
  void run(double seconds, double step) {
    // Rounds to the nearest count: 0.3 / 0.1 comes out just below 3 in doubles and would be cut to
    // 2 without the added half.
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) world.tick(step);
  }
  World world;
  // Members are initialised in the order they are declared, so the world has to come before the
  // object, and the object before its component.
  GameObject& object = world.create_object("T");
  Timed& timed = object.add_component<Timed>();
};

struct WaitCase {
  double wait;
  double step;
  double expected_first;  // first frame time at which the wait is over
};

class WaitTimings : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimings, ResumesOnTheFirstFrameAtWhichTheTimeHasPassed) {
  const WaitCase c = GetParam();
  timed.start_routine(timed.every(c.wait, 1));
  // With a wait of 1.0 in steps of 0.3, frames fall at 0.3, 0.6, 0.9 and 1.2, so the mark is 1.2.
  // The two extra frames would let a wrongly repeated step show up.
  run(c.expected_first + 2 * c.step, c.step);
  ASSERT_EQ(timed.marks.size(), 1u);
  EXPECT_NEAR(timed.marks[0], c.expected_first, 1e-6);
}

// The last case adds up 360 rounded steps; resuming even one frame late would miss by 1/60, far
// more than the tolerance.
INSTANTIATE_TEST_SUITE_P(FixedSteps, WaitTimings,
                         ::testing::Values(WaitCase{1.0, 0.1, 1.0}, WaitCase{1.0, 0.25, 1.0},
                                           WaitCase{1.0, 0.3, 1.2}, WaitCase{0.07, 0.02, 0.08},
                                           WaitCase{6.0, 1.0 / 60.0, 6.0}),
                         [](const ::testing::TestParamInfo<WaitCase>& case_info) {
                           return as_test_name(fmt::format("{:g}s in frames of {:g}s",
                                                           case_info.param.wait,
                                                           case_info.param.step));
                         });

TEST_F(Routines, RepeatedWaitsCountFromTheFrameEachWaitBegan) {
  timed.start_routine(timed.every(0.25, 3));
  run(1.0, 0.1);
  // Each wait starts on the frame the previous one ended: 0.3, 0.6, 0.9.
  ASSERT_EQ(timed.marks.size(), 3u);
  EXPECT_NEAR(timed.marks[0], 0.3, 1e-9);
  EXPECT_NEAR(timed.marks[1], 0.6, 1e-9);
  EXPECT_NEAR(timed.marks[2], 0.9, 1e-9);
}

TEST_F(Routines, NextFrameResumesOnceAFrame) {
  world.tick(0.1);
  timed.start_routine(timed.frames(3));
  run(0.5, 0.1);
  // One frame has passed before the start, so the first resume is in frame 2. The run's two spare
  // frames add nothing.
  EXPECT_EQ(timed.marks, (std::vector<double>{2, 3, 4}));
}

TEST_F(Routines, StoppedByNameAndAllAtOnce) {
  // Names longer than a short string, one the start of the other.
  timed.start_routine(timed.every(0.1, 100), "spawn_routine");
  timed.start_routine(timed.every(0.1, 100), "SpawnObjectRoutineElec");
  run(0.2, 0.1);
  EXPECT_EQ(timed.marks.size(), 4u);
  timed.stop_routine("NeverStarted");
  // Only the beginning of a running routine's name, so it must stop nothing: both routines step
  // once more, 4 + 2 = 6.
  timed.stop_routine("SpawnObject");
  run(0.1, 0.1);
  EXPECT_EQ(timed.marks.size(), 6u);
  timed.stop_routine("spawn_routine");
  run(0.2, 0.1);
  // One routine is left, and two frames add two marks: 6 + 2 = 8.
  EXPECT_EQ(timed.marks.size(), 8u);
  timed.stop_all_routines();
  run(0.2, 0.1);
  EXPECT_EQ(timed.marks.size(), 8u);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutinesButDisablingTheComponentDoesNot) {
  timed.start_routine(timed.every(0.1, 100));
  run(0.2, 0.1);
  timed.set_enabled(false);
  run(0.2, 0.1);
  EXPECT_EQ(timed.marks.size(), 4u) << "a disabled component's routines go on";
  object.set_active(false);
  // Back on at once, without a frame between, and still the routine does not pick up again.
  object.set_active(true);
  run(0.3, 0.1);
  EXPECT_EQ(timed.marks.size(), 4u) << "deactivation stopped them for good";
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
  timed.start_routine(timed.deactivate_self_after(0.1));
  run(0.5, 0.1);
  EXPECT_EQ(timed.marks, (std::vector<double>{-1.0}));
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
  // A routine of another object counts the steps of the doomed one's routine.
  int steps = 0;
  // The count is kept in a local because the component is gone after the destroy and can't be
  // asked. The lambda takes references as parameters, not captures, since parameters are kept in
  // the coroutine's own frame.
  auto counting = [](Timed& owner, int& count) -> Routine {
    while (true) {
      co_await wait_seconds(0.1);
      ++count;
      owner.marks.push_back(0.0);
    }
  };
  timed.start_routine(counting(timed, steps));
  run(0.2, 0.1);
  ASSERT_EQ(steps, 2);
  world.destroy(object.ref());
  run(0.5, 0.1);
  // Destruction waits for the end of its frame, so the routine takes that frame's step; then
  // it never resumes again.
  EXPECT_EQ(steps, 3);
}

TEST_F(Routines, DelayedCallRunsOnceAfterItsDelayAndCanBeCancelled) {
  timed.invoke("Call", 0.07f);
  run(0.1, 0.02);
  ASSERT_EQ(timed.calls, 1);
  // In steps of 0.02 the delay of 0.07 is first over at 0.08.
  EXPECT_NEAR(timed.marks[0], 0.08, 1e-6);
  timed.invoke("Call", 0.5f);
  EXPECT_TRUE(timed.is_invoking("Call"));
  EXPECT_TRUE(timed.is_invoking(""));
  EXPECT_FALSE(timed.is_invoking("NeverInvoked"));
  timed.cancel_invoke("NeverInvoked");
  EXPECT_TRUE(timed.is_invoking("Call"));
  timed.cancel_invoke("Call");
  EXPECT_FALSE(timed.is_invoking("Call"));
  // Runs well past the 0.5 delay, so a call that had survived its cancelling would be counted.
  run(1.0, 0.1);
  EXPECT_EQ(timed.calls, 1);
}

TEST_F(Routines, DelayedCallsKeepRunningWhileTheObjectIsInactive) {
  timed.invoke("Call", 0.2f);
  object.set_active(false);
  run(0.3, 0.1);
  EXPECT_EQ(timed.calls, 1);
}

TEST_F(Routines, RepeatingCallRunsAtItsRate) {
  timed.invoke_repeating("Call", 0.5f, 1.0f);
  run(3.0, 0.1);
  ASSERT_EQ(timed.calls, 3);
  // The first call comes after the 0.5 delay and the rest 1.0 apart: 0.5, 1.5, 2.5. The next would
  // fall at 3.5, after the run ends.
  EXPECT_NEAR(timed.marks[0], 0.5, 1e-6);
  EXPECT_NEAR(timed.marks[2], 2.5, 1e-6);
  timed.cancel_invoke();
  // Goes on to 5.0, past the 3.5 and 4.5 at which uncancelled calls would have come.
  run(2.0, 0.1);
  EXPECT_EQ(timed.calls, 3);
}

TEST_F(Routines, ADelayedCallOfAnUnknownMethodIsReportedAndTheGameGoesOn) {
  // Has to exist before the ticks below, in which the call falls due.
  LogCapture capture;
  timed.invoke("Nope", 0.1f);
  run(0.2, 0.1);
  EXPECT_TRUE(capture.contains("'Timed' has no method 'Nope'"));
}

}  // namespace
}  // namespace sk::test
