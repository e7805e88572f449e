/*
 * Checks the two animation components by stepping a world in fixed frames and reading their state
 * back. The Figure tests start named states on an Animator and watch the current state, the time
 * spent in it and the count of plays. The Hint tests switch an Animation component on and off and
 * watch whether its clip runs and how often it was started. Both components refuse an unknown
 * name, log it and keep what was current.
 */
#include <gtest/gtest.h>

#include "actor_world.h"
#include "platform/actors/animation.h"
#include "platform/actors/animator.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

/// A customer's body with its animation states, as its template lists them.
class Figure : public ActorWorld {
 protected:
  Figure() {
    body.set_active(false);  // the template's body waits to be switched on
    animator.states = {"Walk", "Idle", "Idle 1", "Given cash"};
  }
  // Members are initialised in this order before the constructor's body runs, so the object has to
  // stay above the component that is added to it.
  GameObject& body = world.create_object("body");
  Animator& animator = body.add_component<Animator>();
};

TEST_F(Figure, TheEntryStatePlaysOnceTheBodyIsSwitchedOn) {
  body.set_active(true);
  EXPECT_EQ(animator.current_state(), "Walk");
  EXPECT_EQ(animator.plays(), 0);
}

TEST_F(Figure, PlayStartsAKnownStateFromItsBeginning) {
  body.set_active(true);
  EXPECT_TRUE(animator.play("Idle"));
  run(1.0);
  EXPECT_NEAR(animator.time_in_state(), 1.0f, 1e-4f);
  EXPECT_TRUE(animator.play("Idle"));  // a restart counts
  EXPECT_EQ(animator.current_state(), "Idle");
  EXPECT_FLOAT_EQ(animator.time_in_state(), 0.0f);
  // The count takes in the two calls above but not the entry state, so it is 2 and not 3.
  EXPECT_EQ(animator.plays(), 2);
}

TEST_F(Figure, AnUnknownStateIsRefusedAndTheCurrentOneGoesOn) {
  body.set_active(true);
  animator.play("Given cash");
  LogCapture log;
  EXPECT_FALSE(animator.play("Dance"));
  EXPECT_EQ(animator.current_state(), "Given cash");
  EXPECT_TRUE(log.contains("Dance"));
}

TEST_F(Figure, StatesPlayedBeforeTheBodyIsSwitchedOnAreKept) {
  EXPECT_TRUE(animator.play("Idle 1"));
  body.set_active(true);
  EXPECT_EQ(animator.current_state(), "Idle 1");
}

TEST_F(Figure, TimeInAStateRunsOnlyWhileTheAnimatorIsEnabled) {
  body.set_active(true);
  animator.set_enabled(false);
  EXPECT_TRUE(animator.play("Idle"));  // still recorded
  run(1.0);
  EXPECT_EQ(animator.current_state(), "Idle");
  EXPECT_FLOAT_EQ(animator.time_in_state(), 0.0f);
  animator.set_enabled(true);
  // Time spent disabled is not made up afterwards: ten frames off and five frames on give 0.5, not
  // 1.5.
  run(0.5);
  EXPECT_NEAR(animator.time_in_state(), 0.5f, 1e-4f);
}

/// A button's hint animation: a clip that plays once each time it is switched on.
class Hint : public ActorWorld {
 protected:
  Hint() {
    clip.clips = {"pulse", "shopopen_close"};
    clip.length = 0.5f;
    // Disabled before the button is activated on the next line; in the other order the default
    // clip could already play and upset the play counts.
    clip.set_enabled(false);
    button.set_active(true);
  }
  /// Built switched off, as a scene file builds it, so nothing plays while it is set up.
  GameObject& inactive(std::string name) {
    GameObject& o = world.create_object(std::move(name));
    o.set_active(false);
    return o;
  }
  GameObject& button = inactive("okBtn");
  Animation& clip = button.add_component<Animation>();
};

TEST_F(Hint, EnablingPlaysTheDefaultClipOnce) {
  EXPECT_FALSE(clip.is_playing());
  clip.set_enabled(true);
  EXPECT_TRUE(clip.is_playing());
  EXPECT_EQ(clip.current_clip(), "pulse");
  run(0.3);
  EXPECT_TRUE(clip.is_playing());
  run(0.3);
  // At 0.6 seconds the clip is past its length of 0.5 and has ended by itself; at 0.3 it was still
  // running.
  EXPECT_FALSE(clip.is_playing());
  EXPECT_EQ(clip.play_count(), 1);
  clip.set_enabled(false);
  clip.set_enabled(true);
  EXPECT_TRUE(clip.is_playing());
  EXPECT_EQ(clip.play_count(), 2);
}

TEST_F(Hint, DisablingStopsTheClip) {
  clip.set_enabled(true);
  clip.set_enabled(false);
  EXPECT_FALSE(clip.is_playing());
}

TEST_F(Hint, ANamedClipPlaysAndAnUnknownOneIsRefused) {
  clip.set_enabled(true);
  EXPECT_TRUE(clip.play("shopopen_close"));
  EXPECT_EQ(clip.current_clip(), "shopopen_close");
  LogCapture log;
  EXPECT_FALSE(clip.play("spin"));
  EXPECT_EQ(clip.current_clip(), "shopopen_close");
  EXPECT_TRUE(log.contains("spin"));
}

TEST_F(Hint, WithoutPlayAutomaticallyEnablingPlaysNothing) {
  clip.play_automatically = false;
  clip.set_enabled(true);
  EXPECT_FALSE(clip.is_playing());
  EXPECT_EQ(clip.play_count(), 0);
}

}  // namespace
}  // namespace sk::test
