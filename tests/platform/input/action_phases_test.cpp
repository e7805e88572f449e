// How each action type and press behaviour turns key presses into phases.
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"
#include "platform/services/log.h"
#include "test_assets.h"

namespace sk {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// An asset with one action "Act" bound to the keyboard keys given.
std::string one_action(const char* type, const char* interactions, std::vector<const char*> keys,
                       bool initial_state_check = false) {
  // Joined here by hand, so that any number of keys fits into one JSON array: the keys e and r
  // give two binding objects with a comma between them.
  std::string bindings;
  // The text is empty only before the first key, which is how the first binding goes without a
  // leading comma and each later one gets its own.
  for (const char* key : keys)
    bindings += fmt::format(R"({}{{"path": "<Keyboard>/{}", "action": "Act"}})",
                            bindings.empty() ? "" : ",", key);
  // In a format string a doubled brace prints as one brace, so the JSON's own braces are written
  // twice and the single pairs take the arguments. The flag is spelled out as true or false
  // because JSON wants the bare word.
  return fmt::format(R"({{"name": "Keys", "maps": [{{"name": "Play",
      "actions": [{{"name": "Act", "type": "{}", "interactions": "{}", "initialStateCheck": {}}}],
      "bindings": [{}]}}]}})",
                     type, interactions, initial_state_check ? "true" : "false", bindings);
}

// Owns one input system, the asset built on it and a recorder of the phases raised. Members are
// destroyed in reverse order, so the input system, declared first, outlives the asset made from
// it. A test calls build() once, enables the action, queues key events and then compares what
// frame() returns.
class ActionPhasesTest : public ::testing::Test {
 protected:
  // Leaves the action disabled, so a test can queue events before enabling it. The recorder is
  // attached before that, so nothing raised from enabling onwards is missed. The reference
  // returned points into the asset, which the fixture keeps.
  InputAction& build(const std::string& text) {
    auto built = InputActionAsset::from_json(input, text);
    EXPECT_TRUE(built) << built.error();
    asset = std::move(built.value());
    action = asset->map(0).find_action("Act").value();
    recorder.watch(*action);
    return *action;
  }

  // Key events wait in the input system until update(), so this is the point where phases are
  // raised. Taking them empties the recorder, and each call therefore gives the phases of its own
  // frame.
  std::vector<std::string> frame() {
    input.update();
    return recorder.take();
  }

  InputSystem input;
  std::unique_ptr<InputActionAsset> asset;
  InputAction* action = nullptr;
  test::PhaseRecorder recorder;
};

// The phases expected in two separate frames: the one with the press and the one with the release.
struct PressCase {
  const char* interactions;
  std::vector<std::string> on_press;
  std::vector<std::string> on_release;
};

class PressBehaviourTest : public ActionPhasesTest,
                           public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressBehaviourTest, RaisesItsPhasesOnPressAndRelease) {
  const PressCase& c = GetParam();
  build(one_action("Button", c.interactions, {"e"})).enable();
  input.key_down(Key::e);
  EXPECT_THAT(frame(), ElementsAreArray(c.on_press));
  EXPECT_THAT(frame(), IsEmpty()) << "a held key raises nothing more";
  input.key_up(Key::e);
  EXPECT_THAT(frame(), ElementsAreArray(c.on_release));
  // Checked for each behaviour, because with behavior=1 the release raises a performed and no
  // canceled, yet the action must still come back to waiting.
  EXPECT_EQ(action->phase(), InputActionPhase::waiting);

  // Within one frame the same phases come in the same order.
  input.key_down(Key::e);
  // Both events are queued before one update, so neither may swallow the other. With behavior=2
  // the frame gives started, performed, performed, canceled.
  input.key_up(Key::e);
  std::vector<std::string> both = c.on_press;
  both.insert(both.end(), c.on_release.begin(), c.on_release.end());
  EXPECT_THAT(frame(), ElementsAreArray(both));
}

// The last case has no parameters and expects the same phases as behavior=0, which pins down the
// default.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, PressBehaviourTest,
    ::testing::Values(
        PressCase{"Press(behavior=0)", {"Act started", "Act performed"}, {"Act canceled"}},
        PressCase{"Press(behavior=1)", {"Act started"}, {"Act performed"}},
        PressCase{"Press(behavior=2)",
                  {"Act started", "Act performed"},
                  {"Act performed", "Act canceled"}},
        PressCase{"Press", {"Act started", "Act performed"}, {"Act canceled"}}),
    [](const ::testing::TestParamInfo<PressCase>& case_info) {
      // Test names may not hold brackets or an equals sign, so the interaction text cannot be used
      // as it is. The names must also stay distinct within the suite.
      return test::as_test_name(case_info.param.interactions);
    });

TEST_F(ActionPhasesTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  build(one_action("Button", "", {"e"})).enable();
  // Read inside the callbacks, to show that the value already matches the phase: 1 when started, 0
  // when canceled. The performed phase is not listened to, hence two values and not three.
  std::vector<float> values;
  // The parameter is generic, so its type depends on a template and the call needs the word
  // template for the angle brackets to parse.
  action->started().add(
      [&values](const auto& c) { values.push_back(c.template read_value<float>()); });
  action->canceled().add(
      [&values](const auto& c) { values.push_back(c.template read_value<float>()); });
  input.key_down(Key::e);
  input.key_down(Key::e);  // a repeat of a held key
  EXPECT_THAT(frame(), ElementsAre("Act started", "Act performed"));
  EXPECT_FLOAT_EQ(action->read_value<float>(), 1.0f);
  input.key_up(Key::e);
  EXPECT_THAT(frame(), ElementsAre("Act canceled"));
  EXPECT_THAT(values, ElementsAre(1.0f, 0.0f));
}

// The action counts as pressed while either key is down. The second press adds no phases, and
// letting go of e changes nothing because r still holds it.
TEST_F(ActionPhasesTest, ButtonOnTwoKeysCancelsOnlyWhenBothAreUp) {
  build(one_action("Button", "", {"e", "r"})).enable();
  input.key_down(Key::e);
  input.key_down(Key::r);
  EXPECT_THAT(frame(), ElementsAre("Act started", "Act performed"));
  input.key_up(Key::e);
  EXPECT_THAT(frame(), IsEmpty());
  input.key_up(Key::r);
  EXPECT_THAT(frame(), ElementsAre("Act canceled"));
}

// The key goes down while the action is disabled and no event follows the enabling, so the phases
// in the next frame can come only from looking at the key's present state.
TEST_F(ActionPhasesTest, ValueLooksAtItsControlsWhenEnabled) {
  build(one_action("Value", "", {"e"}));
  input.key_down(Key::e);
  EXPECT_THAT(frame(), IsEmpty()) << "disabled";
  action->enable();
  EXPECT_THAT(frame(), ElementsAre("Act started", "Act performed"));
  input.key_up(Key::e);
  EXPECT_THAT(frame(), ElementsAre("Act canceled"));
}

TEST_F(ActionPhasesTest, ButtonLooksAtItsControlsWhenEnabledOnlyIfAsked) {
  for (bool initial_state_check : {false, true}) {
    SCOPED_TRACE(initial_state_check);
    // Each round has its own input system, so a key left down by the first round cannot affect the
    // second. It is declared before the asset built on it and so is destroyed after it.
    InputSystem fresh;
    auto built =
        InputActionAsset::from_json(fresh, one_action("Button", "", {"e"}, initial_state_check));
    ASSERT_TRUE(built) << built.error();
    InputAction& act = built.value()->map(0).action(0);
    test::PhaseRecorder seen;
    seen.watch(act);
    fresh.key_down(Key::e);
    fresh.update();
    act.enable();
    fresh.update();
    if (initial_state_check)
      EXPECT_THAT(seen.take(), ElementsAre("Act started", "Act performed"));
    else
      EXPECT_THAT(seen.take(), IsEmpty());
  }
}

// There is no started or canceled here, and no merging of the two keys. Three events in one frame
// give three performed phases, and the last reads e=0 although r is still down, since the value
// belongs to the control that changed.
TEST_F(ActionPhasesTest, PassThroughPerformsOnEveryChangeOfAnyControl) {
  build(one_action("PassThrough", "", {"e", "r"})).enable();
  std::vector<std::string> sources;
  action->performed().add([&sources](const InputAction::CallbackContext& c) {
    sources.push_back(fmt::format("{}={}", c.control()->path(), c.read_value<float>()));
  });
  input.key_down(Key::e);
  input.key_down(Key::r);
  input.key_up(Key::e);
  EXPECT_THAT(frame(), ElementsAre("Act performed", "Act performed", "Act performed"));
  EXPECT_THAT(sources, ElementsAre("<Keyboard>/e=1", "<Keyboard>/r=1", "<Keyboard>/e=0"));
}

TEST_F(ActionPhasesTest, AHandlerRemovedStopsHearingAndOneAddedInsideACallbackWaits) {
  build(one_action("Button", "", {"e"})).enable();
  int late_calls = 0;
  int removable_calls = 0;
  // Declared ahead of the first handler, which captures it by reference: the id is known only
  // after the second handler has been added, and that must come second to be removed before its
  // turn.
  Multicast<const InputAction::CallbackContext&>::Id removable = 0;
  action->started().add([&](const InputAction::CallbackContext&) {
    action->started().add([&late_calls](const auto&) { ++late_calls; });
    action->started().remove(removable);
  });
  removable = action->started().add([&](const auto&) { ++removable_calls; });
  input.key_down(Key::e);
  frame();
  EXPECT_EQ(late_calls, 0);
  EXPECT_EQ(removable_calls, 0) << "removed by an earlier handler of the same raise";
  // The key has to go up first, since a repeat of a held key raises nothing. On the second press
  // the first handler runs again and adds another late handler, which waits in its turn, so the
  // count is 1 and not 2.
  input.key_up(Key::e);
  input.key_down(Key::e);
  frame();
  EXPECT_EQ(late_calls, 1);
}

TEST_F(ActionPhasesTest, ReadingAValueOfTheOtherKindLogsAndReadsZero) {
  auto built = InputActionAsset::from_json(input, test::player_input_text(1));
  ASSERT_TRUE(built) << built.error();
  InputActionMap& touch = *built.value()->find_action_map("Touch").value();
  InputAction& position = *touch.find_action("TouchPosition").value();
  InputAction& press = *touch.find_action("TouchPress").value();
  built.value()->enable();
  // A position away from the origin, so that the zeros read below cannot be mistaken for the real
  // value.
  input.touch_began(0, {3, 4});
  input.update();
  // Capturing starts after the update, so the messages found come from the two mismatched reads.
  LogCapture log;
  EXPECT_EQ(position.read_value<float>(), 0.0f);
  EXPECT_EQ(press.read_value<glm::vec2>(), glm::vec2(0, 0));
  EXPECT_TRUE(log.contains(
      "input action 'TouchPosition': control '<Touchscreen>/primaryTouch/position' holds a "
      "Vector2; read it as glm::vec2"));
  EXPECT_TRUE(log.contains("input action 'TouchPress'"));
}

}  // namespace
}  // namespace sk
