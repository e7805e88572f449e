// The shipped touch asset driven through the touchscreen, as the tap dispatch will use it.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"
#include "test_assets.h"

namespace sk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a fresh input system and asset. Touches given to the input system are queued, and
// nothing reaches an action until update() works the queue off, so a test's calls between two
// updates stand for one frame.
class TouchActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto built = InputActionAsset::from_json(input, test::player_input_text(1));
    // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on to
    // use the null action pointers.
    ASSERT_TRUE(built) << built.error();
    asset = std::move(built.value());
    InputActionMap& touch = *asset->find_action_map("Touch").value();
    press = touch.find_action("TouchPress").value();
    position = touch.find_action("TouchPosition").value();
    // The position action is read inside the callback, while the press event is being handled, so
    // a tap records where that event was and not where the finger stood by the end of the frame.
    press->started().add([this](const InputAction::CallbackContext&) {
      taps.push_back(position->read_value<glm::vec2>());
    });
    // An action raises nothing until its asset is enabled, so this has to come before a test sends
    // its first touch.
    asset->enable();
  }

  // Declared before the asset so that it is destroyed after it: the asset was built on this input
  // system.
  InputSystem input;
  std::unique_ptr<InputActionAsset> asset;
  InputAction* press = nullptr;
  InputAction* position = nullptr;
  std::vector<glm::vec2> taps;  // where each started press was, read inside the callback
};

TEST_F(TouchActionsTest, ATapWithinOneFrameStartsOnceAtItsPosition) {
  input.touch_began(0, {120, 300});
  input.touch_ended(0, {120, 300});
  EXPECT_THAT(taps, IsEmpty()) << "nothing is raised before the frame's update";
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(120, 300)));
  // A second update with no new touches shows that the press was used up and is not raised again.
  input.update();
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(TouchActionsTest, APressHeldOverFramesStartsOnceAndMovesDoNotStartAgain) {
  input.touch_began(3, {10, 20});
  input.update();
  input.touch_moved(3, {40, 50});
  input.update();
  input.update();
  // The move to (40, 50) changes the position action, but it raises no second start, so the one
  // tap stays at (10, 20).
  EXPECT_THAT(taps, ElementsAre(glm::vec2(10, 20)));
  EXPECT_EQ(position->read_value<glm::vec2>(), glm::vec2(40, 50));
  input.touch_ended(3, {45, 55});
  input.update();
  EXPECT_EQ(taps.size(), 1u);
}

// Finger 0 has lifted before finger 1 touches, so both are primary in turn. Looking only at the
// state left at the end of the frame would miss both presses.
TEST_F(TouchActionsTest, TwoPressesStartTwiceEvenWithinOneFrame) {
  input.touch_began(0, {1, 1});
  input.touch_ended(0, {1, 1});
  input.touch_began(1, {2, 2});
  input.touch_ended(1, {2, 2});
  input.update();
  input.touch_began(0, {3, 3});
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(1, 1), glm::vec2(2, 2), glm::vec2(3, 3)));
}

TEST_F(TouchActionsTest, ThePositionIsWhereThePressStartedNotWhereTheFingerWentLater) {
  input.touch_began(0, {5, 6});
  input.touch_moved(0, {70, 80});
  input.touch_ended(0, {90, 100});
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(5, 6)));
  // The touchscreen itself has moved on to the last event of the frame and keeps that position
  // after the finger has lifted.
  EXPECT_EQ(input.touchscreen().primary_position(), glm::vec2(90, 100));
}

TEST_F(TouchActionsTest, ASecondFingerIsIgnoredUntilThePrimaryLifts) {
  input.touch_began(0, {1, 1});
  input.touch_began(1, {200, 200});
  input.touch_moved(1, {210, 210});
  input.touch_ended(1, {210, 210});
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(1, 1)));
  EXPECT_EQ(position->read_value<glm::vec2>(), glm::vec2(1, 1));

  // Once the primary finger lifts, the next finger to touch becomes the primary one.
  input.touch_began(1, {300, 300});
  // Finger 1 touched while finger 0 was still down, so it was passed over, and it does not take
  // over when finger 0 lifts. Finger 2 touches after the lift and becomes primary, which is why
  // (300, 300) is missing below.
  input.touch_ended(0, {1, 1});
  input.touch_began(2, {400, 400});
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(1, 1), glm::vec2(400, 400)));
  EXPECT_EQ(input.touchscreen().primary_finger(), 2);
}

TEST_F(TouchActionsTest, ADisabledAssetDeliversNothingAndWorksAgainAfterEnable) {
  asset->disable();
  EXPECT_FALSE(asset->enabled());
  input.touch_began(0, {1, 1});
  input.touch_ended(0, {1, 1});
  input.update();
  EXPECT_THAT(taps, IsEmpty());
  EXPECT_EQ(position->read_value<glm::vec2>(), glm::vec2(0, 0));

  // The touch at (1, 1) was worked off by the update while the asset was disabled, so enabling
  // does not bring it back and only (7, 7) is seen.
  asset->enable();
  input.touch_began(0, {7, 7});
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(7, 7)));
}

TEST_F(TouchActionsTest, PressPhasesFollowPressAndRelease) {
  test::PhaseRecorder recorder;
  recorder.watch(*press);
  input.touch_began(0, {1, 1});
  input.update();
  EXPECT_THAT(recorder.take(), ElementsAre("TouchPress started", "TouchPress performed"));
  EXPECT_EQ(press->phase(), InputActionPhase::performed);
  input.touch_ended(0, {1, 1});
  input.update();
  // The release also counts as a change of value, so it raises performed once more before
  // canceled.
  EXPECT_THAT(recorder.take(), ElementsAre("TouchPress performed", "TouchPress canceled"));
  EXPECT_EQ(press->phase(), InputActionPhase::waiting);
}

TEST_F(TouchActionsTest, DisablingDuringAPressCancelsItOnceAndReportsNothingAfter) {
  test::PhaseRecorder recorder;
  recorder.watch(*press);
  input.touch_began(0, {1, 1});
  input.update();
  // Drops the started and performed of the press, so that the next take shows only what disabling
  // raises.
  recorder.take();
  asset->disable();
  // The cancel comes from within disable() itself, with no update in between.
  EXPECT_THAT(recorder.take(), ElementsAre("TouchPress canceled"));
  input.touch_ended(0, {1, 1});
  input.update();
  EXPECT_THAT(recorder.take(), IsEmpty());
  EXPECT_EQ(press->phase(), InputActionPhase::disabled);
}

TEST_F(TouchActionsTest, EnablingWhileAFingerIsDownWaitsForTheNextPress) {
  asset->disable();
  input.touch_began(0, {1, 1});
  // The touch is taken in while the action is disabled, so the finger is already down when the
  // asset is enabled. Only a fresh touch, the one at (2, 2), may start a press.
  input.update();
  asset->enable();
  input.update();
  input.touch_ended(0, {1, 1});
  input.update();
  EXPECT_THAT(taps, IsEmpty());
  input.touch_began(0, {2, 2});
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(2, 2)));
}

TEST_F(TouchActionsTest, TouchInputPassesEveryChangeOfThePrimaryTouch) {
  InputAction& touch_input =
      *asset->find_action_map("Touch").value()->find_action("TouchInput").value();
  std::vector<glm::vec2> seen;
  touch_input.performed().add([&seen](const InputAction::CallbackContext& context) {
    seen.push_back(context.read_value<glm::vec2>());
  });
  input.touch_began(0, {1, 2});
  input.touch_moved(0, {3, 4});
  input.touch_moved(0, {3, 4});  // no change, nothing to pass on
  input.touch_ended(0, {3, 4});
  input.update();
  // Four events give three reports: the touch at (1, 2), the first move to (3, 4), and the
  // release, which is passed on although its position is the same because the touch itself
  // changed.
  EXPECT_THAT(seen, ElementsAre(glm::vec2(1, 2), glm::vec2(3, 4), glm::vec2(3, 4)));
}

TEST_F(TouchActionsTest, ACallbackDisablingTheAssetStopsTheRestOfThePress) {
  test::PhaseRecorder recorder;
  recorder.watch(*press);
  // Added after the recorder's callbacks, so "started" is noted before the cancel that disabling
  // raises. The performed phase of the press and the whole release queued behind it are then
  // dropped.
  press->started().add([this](const InputAction::CallbackContext&) { asset->disable(); });
  input.touch_began(0, {1, 1});
  input.touch_ended(0, {1, 1});
  input.update();
  EXPECT_THAT(recorder.take(), ElementsAre("TouchPress started", "TouchPress canceled"));
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(TouchActionsTest, EventsQueuedByACallbackWaitForTheNextFrame) {
  // Each start queues another press, so an update that also worked off events added while it runs
  // would never finish. The press at (9, 9) is therefore seen only in the second update.
  press->started().add([this](const InputAction::CallbackContext&) {
    input.touch_ended(0, {1, 1});
    input.touch_began(0, {9, 9});
  });
  input.touch_began(0, {1, 1});
  input.update();
  EXPECT_EQ(taps.size(), 1u);
  input.update();
  EXPECT_THAT(taps, ElementsAre(glm::vec2(1, 1), glm::vec2(9, 9)));
}

}  // namespace
}  // namespace sk
