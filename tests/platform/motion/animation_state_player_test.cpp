/*
 * Checks the bookkeeping of a player that holds a list of named states, one of them current, and
 * the time spent in it. play() switches by name and sets the time back to zero, step() moves the
 * time on, and a refused name leaves both alone. Warnings are read through a log capture, which
 * each test sets up before the call that should warn.
 */
#include "platform/motion/animation_state_player.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"

namespace sk {
namespace {

// A customer's body, with the states its route and the checkout play.
class CustomerAnimation : public ::testing::Test {
 protected:
  AnimationStatePlayer body{{"Walk", "Idle", "Idle 1", "Given cash"}};
};

TEST_F(CustomerAnimation, StartsInItsFirstState) {
  EXPECT_EQ(body.current_state(), "Walk");
  EXPECT_EQ(body.time_in_state(), 0.0f);
  EXPECT_EQ(body.states().size(), 4u);
}

TEST_F(CustomerAnimation, PlayingSwitchesStateAndStartsItFromTheBeginning) {
  body.step(1.5f);
  EXPECT_FLOAT_EQ(body.time_in_state(), 1.5f);
  EXPECT_TRUE(body.play("Idle 1"));
  EXPECT_EQ(body.current_state(), "Idle 1");
  EXPECT_EQ(body.time_in_state(), 0.0f);
  body.step(0.25f);
  EXPECT_FLOAT_EQ(body.time_in_state(), 0.25f);
}

TEST_F(CustomerAnimation, PlayingTheSameStateAgainRestartsIt) {
  body.play("Idle");
  body.step(2.0f);
  // The earlier play("Idle") has already been counted, so the test compares against the count
  // taken here and not against a fixed number.
  const int before = body.plays();
  EXPECT_TRUE(body.play("Idle"));
  EXPECT_EQ(body.current_state(), "Idle");
  EXPECT_EQ(body.time_in_state(), 0.0f);
  EXPECT_EQ(body.plays(), before + 1);
}

TEST_F(CustomerAnimation, AnUnknownStateIsNamedInAWarningAndChangesNothing) {
  body.play("Given cash");
  body.step(0.5f);
  LogCapture log;
  EXPECT_FALSE(body.play("idle"));  // names are case-sensitive
  EXPECT_TRUE(log.contains("no state \"idle\"; \"Given cash\" goes on playing"));
  EXPECT_EQ(body.current_state(), "Given cash");
  // The refused call does not restart the current state either; its 0.5 seconds stand.
  EXPECT_FLOAT_EQ(body.time_in_state(), 0.5f);
}

TEST_F(CustomerAnimation, ADisabledPlayerRecordsStatesButTimeStandsStill) {
  body.set_enabled(false);
  EXPECT_TRUE(body.play("Idle"));
  body.step(3.0f);
  EXPECT_EQ(body.current_state(), "Idle");
  EXPECT_EQ(body.time_in_state(), 0.0f);
  body.set_enabled(true);
  body.step(3.0f);
  // Only the step made after enabling counts: 3 seconds, not the 6 that were stepped in all.
  EXPECT_FLOAT_EQ(body.time_in_state(), 3.0f);
}

TEST(AnimationStatePlayer, DropsEmptyAndRepeatedStateNames) {
  LogCapture log;
  // Two of the three names are dropped, with one warning each. The constructor does the warning,
  // so the capture has to exist before the player.
  AnimationStatePlayer door({"", "doorsmarket", "doorsmarket"});
  EXPECT_EQ(door.states(), std::vector<std::string>{"doorsmarket"});
  EXPECT_EQ(log.count("animation:"), 2);
  EXPECT_EQ(door.current_state(), "doorsmarket");
}

TEST(AnimationStatePlayer, WithoutStatesNothingPlays) {
  AnimationStatePlayer empty;
  LogCapture log;
  EXPECT_FALSE(empty.play("Walk"));
  EXPECT_EQ(empty.current_state(), "");
  EXPECT_TRUE(log.contains("no state \"Walk\""));
}

}  // namespace
}  // namespace sk
