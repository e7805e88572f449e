// Every construct of the action-asset format, each from a small file: composites, interactions
// that wait, processors, control schemes, the devices' paths and the older layout.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/action_asset_json.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"
#include "test_assets.h"

namespace sk {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// An asset with one action "Act" and the bindings given as JSON objects.
std::string asset_with(const char* type, const char* interactions, const std::string& bindings,
                       const char* expected = "", const std::string& extra = "") {
  // The arguments follow the template's order, so expected comes before bindings here although the
  // parameters list it after. The texts are pasted in unescaped, and extra lands behind the
  // closing bracket of "maps", so a non-empty one has to begin with its own comma, as kSchemes
  // does.
  return fmt::format(R"({{"name": "Small", "maps": [{{"name": "Play",
      "actions": [{{"name": "Act", "type": "{}", "interactions": "{}", "expectedControlType": "{}"}}],
      "bindings": [{}]}}]{}}})",
                     type, interactions, expected, bindings, extra);
}

// One entry of the bindings array, bound to "Act". Processors and groups are written even when
// empty, so the reader meets an empty string here, not an absent field.
std::string binding(const char* path, const char* processors = "", const char* groups = "") {
  return fmt::format(R"({{"path": "{}", "action": "Act", "processors": "{}", "groups": "{}"}})",
                     path, processors, groups);
}

// Gives a run of array entries, not one object: first the composite itself, then one entry for
// each part in the order given. The format ties parts to a composite by position alone, so the run
// has to stay together. Without parts just the composite's own entry is left, which the refusal
// cases use.
std::string composite(const char* kind, std::vector<std::pair<const char*, const char*>> parts) {
  std::string text =
      fmt::format(R"({{"name": "C", "path": "{}", "action": "Act", "isComposite": true}})", kind);
  // The comma leads each part, so the text stays valid with no parts at all and a caller can
  // append a further entry by hand in the same way.
  for (auto [part, path] : parts)
    text += fmt::format(
        R"(,{{"name": "{}", "path": "{}", "action": "Act", "isPartOfComposite": true}})", part,
        path);
  return text;
}

// Holds one system, one asset and one recorder for tests that follow an action over several
// frames. The tests driven by a table build their own InputSystem for each case instead, so a key
// held in one case cannot reach the next. Members are destroyed in reverse order, so the recorder
// and the asset go before the input system the asset was built on.
class Formats : public ::testing::Test {
 protected:
  // Builds the asset, watches "Act" and enables the asset, in that order, so nothing raised by
  // enabling is missed. It then runs one idle frame at time 0 and drops what was recorded, which
  // leaves a test with just the events it causes itself.
  InputAction& build(const std::string& text) {
    auto built = InputActionAsset::from_json(input, text);
    EXPECT_TRUE(built) << built.error();
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
    // reference. The failed expectation above has already printed the error; going on would read a
    // result that is not there.
    if (!built) std::abort();
    asset = std::move(built.value());
    action = asset->map(0).find_action("Act").value();
    recorder.watch(*action);
    asset->enable();
    frame(0.0);
    recorder.take();
    return *action;
  }
  // Moves the clock before updating, so interactions that wait are judged at the time given. Input
  // reported since the last call is seen in this update, and the events returned are those since
  // the last take. Times passed in should not go backwards.
  std::vector<std::string> frame(double at) {
    input.set_time(at);
    input.update();
    return recorder.take();
  }
  // Reads through action, so build() has to have run first.
  glm::vec2 vec() { return action->read_value<glm::vec2>(); }
  float number() { return action->read_value<float>(); }

  InputSystem input;
  std::unique_ptr<InputActionAsset> asset;
  // Null until build() sets it. It is found through asset, so a second build() replaces both
  // together.
  InputAction* action = nullptr;
  test::PhaseRecorder recorder;
};

// ---- Composites ----------------------------------------------------------------------------

struct KeysCase {
  const char* path;  // the composite and its parameters
  // Reported as pressed together before a single update, so the composite is read with the whole
  // chord held.
  std::vector<Key> held;
  glm::vec2 expected;
};

TEST_F(Formats, A2DVectorOrDpadOfKeysMakesOneVectorInItsMode) {
  // One over the square root of two: w and d together give (1, 1), whose length is 1.41421, and
  // dividing by that length leaves 0.70710677 on each axis.
  const float d = 0.70710677f;
  // Without a mode the diagonal is shortened to length 1. With mode=1 and mode=2 the two keys keep
  // their full 1 on each axis, so a and s give (-1, -1). Dpad is given the same four parts, and no
  // key held must read as zero.
  const KeysCase cases[] = {
      {"2DVector", {Key::w}, {0, 1}},
      {"2DVector", {Key::w, Key::d}, {d, d}},          // digital, normalised
      {"2DVector", {Key::w, Key::s}, {0, 0}},          // opposite keys cancel
      {"2DVector(mode=1)", {Key::w, Key::d}, {1, 1}},  // digital, as pressed
      {"2DVector(mode=2)", {Key::a, Key::s}, {-1, -1}},
      {"Dpad", {Key::a}, {-1, 0}},
      {"Dpad", {}, {0, 0}},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.path);
    InputSystem fresh;
    auto built = InputActionAsset::from_json(
        fresh, asset_with("Value", "",
                          composite(c.path, {{"up", "<Keyboard>/w"},
                                             {"down", "<Keyboard>/s"},
                                             {"left", "<Keyboard>/a"},
                                             {"right", "<Keyboard>/d"}}),
                          "Vector2"));
    ASSERT_TRUE(built) << built.error();
    // The asset is enabled before the keys go down and read after one update, the same order as in
    // the other tables here.
    built.value()->enable();
    for (Key k : c.held) fresh.key_down(k);
    fresh.update();
    const glm::vec2 v = built.value()->map(0).action(0).read_value<glm::vec2>();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5);
  }
}

TEST_F(Formats, A1DAxisOfTwoKeysGoesFromMinToMaxAndAsksWhichSideWins) {
  struct Case {
    const char* path;
    std::vector<Key> held;
    float expected;
  };
  // Without parameters the axis runs from -1 to 1. With nothing held, or both keys held and no
  // winner, it rests at the middle of its range: (-1 + 1) / 2 = 0 for the default, and (0 + 10) /
  // 2 = 5 for the range 0 to 10, so the resting value need not be zero.
  const Case cases[] = {
      {"1DAxis", {Key::e}, 1.0f},
      {"1DAxis", {Key::q}, -1.0f},
      {"1DAxis", {Key::q, Key::e}, 0.0f},                    // neither wins
      {"1DAxis(whichSideWins=1)", {Key::q, Key::e}, 1.0f},   // positive wins
      {"1DAxis(whichSideWins=2)", {Key::q, Key::e}, -1.0f},  // negative wins
      {"1DAxis(min_value=0,max_value=10)", {Key::e}, 10.0f},
      {"1DAxis(min_value=0,max_value=10)", {}, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    InputSystem fresh;
    auto built = InputActionAsset::from_json(
        fresh,
        asset_with("Value", "",
                   composite(c.path, {{"negative", "<Keyboard>/q"}, {"positive", "<Keyboard>/e"}}),
                   "Axis"));
    ASSERT_TRUE(built) << built.error();
    built.value()->enable();
    for (Key k : c.held) fresh.key_down(k);
    fresh.update();
    EXPECT_FLOAT_EQ(built.value()->map(0).action(0).read_value<float>(), c.expected);
  }
}

// Follows the phases over three frames. Leaving zero starts and performs the action once; adding d
// turns (0, 1) into a diagonal, which performs again without a new start, because the two keys
// count as one control and not as two presses.
TEST_F(Formats, ACompositeRaisesItsActionAsOneControl) {
  build(asset_with("Value", "",
                   composite("2DVector", {{"up", "<Keyboard>/w"}, {"right", "<Keyboard>/d"}}),
                   "Vector2"));
  input.key_down(Key::w);
  EXPECT_THAT(frame(0.1), ElementsAre("Act started", "Act performed"));
  input.key_down(Key::d);
  EXPECT_THAT(frame(0.2), ElementsAre("Act performed"));
  input.key_up(Key::w);
  input.key_up(Key::d);
  // Both releases fall into one frame and still give two events. With w up, d alone leaves (1, 0),
  // which is not zero; with d up as well the vector is zero and the action ends.
  EXPECT_THAT(frame(0.3), ElementsAre("Act performed", "Act canceled"));
  EXPECT_EQ(vec(), glm::vec2(0.0f));
}

// A file that must be refused, shared by the composite, processor and scheme tables. The message
// is searched for inside the error, so a case can leave out the part of the place it does not care
// about.
struct BadFile {
  const char* what;
  std::string text;
  const char* message;
};

TEST(FormatsRefused, CompositeFaultsNameTheBindingAndWhy) {
  // Bindings are counted from 0 over the whole array, with composites and parts alike, so the
  // first part of the first composite is binding 1. A fault in a part's control is reported
  // differently: under the composite's number, followed by the part's name and path.
  const BadFile cases[] = {
      {"unknown composite",
       asset_with("Value", "", composite("3DVector", {{"up", "<Keyboard>/w"}})),
       "binding 0 '3DVector': field \"path\" names composite '3DVector'; known are \"2DVector\", "
       "\"Dpad\" and \"1DAxis\""},
      {"a bad mode",
       asset_with("Value", "", composite("2DVector(mode=5)", {{"up", "<Keyboard>/w"}})),
       "binding 0 '2DVector(mode=5)': field \"path\": mode must be 0, 1 or 2, not '5'"},
      {"a part of the wrong composite",
       asset_with("Value", "", composite("1DAxis", {{"up", "<Keyboard>/w"}})),
       "binding 1 '<Keyboard>/w': field \"name\" is 'up', which composite '1DAxis' has no part "
       "for"},
      {"no parts", asset_with("Value", "", composite("2DVector", {})),
       "binding 0 '2DVector': a composite without parts"},
      {"a part alone",
       asset_with(
           "Value", "",
           R"({"name": "up", "path": "<Keyboard>/w", "action": "Act", "isPartOfComposite": true})"),
       "binding 0 '<Keyboard>/w': a composite's part follows no composite"},
      {"a part that is a vector",
       asset_with("Value", "", composite("2DVector", {{"up", "<Gamepad>/leftStick"}})),
       "binding 0 '2DVector': part 'up' '<Gamepad>/leftStick': the control is a Vector2; a part "
       "must "
       "be a Button or an Axis"},
      {"a part with interactions",
       asset_with(
           "Value", "",
           composite("2DVector", {}) +
               R"(,{"name": "up", "path": "<Keyboard>/w", "action": "Act", "isPartOfComposite": true, "interactions": "Hold"})"),
       "binding 1 '<Keyboard>/w': a composite's part cannot have interactions; give them to the "
       "composite"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    InputSystem input;
    auto built = InputActionAsset::from_json(input, c.text);
    ASSERT_FALSE(built);
    EXPECT_THAT(built.error(), HasSubstr(c.message));
  }
}

// ---- Interactions that wait -----------------------------------------------------------------

struct TimedCase {
  const char* interactions;
  // Both in seconds on the system's clock. The release must lie more than 0.01 after the press,
  // because a frame is run 0.01 before it.
  double press_at, release_at;
  // The middle list holds what time alone raises while the key is still down, the last what the
  // release itself raises.
  std::vector<std::string> on_press, before_release, on_release;
};

TEST_F(Formats, HoldTapAndSlowTapWaitForTheirTime) {
  // What counts is the time held. Hold from 0.1 to 0.7 is checked at 0.69, after 0.59 seconds, and
  // has performed by then; held for 0.2 it just cancels. A Tap held for 0.5 has already been
  // canceled before the release, which then raises nothing. With "Tap,SlowTap(duration=2)", 0.8
  // seconds is too long for the tap and too short for the slow tap, so the release cancels.
  const TimedCase cases[] = {
      {"Hold", 0.1, 0.7, {"Act started"}, {"Act performed"}, {"Act canceled"}},
      {"Hold", 0.1, 0.3, {"Act started"}, {}, {"Act canceled"}},
      {"Hold(duration=1)", 0.1, 0.8, {"Act started"}, {}, {"Act canceled"}},
      {"Tap", 0.1, 0.2, {"Act started"}, {}, {"Act performed"}},
      {"Tap", 0.1, 0.6, {"Act started"}, {"Act canceled"}, {}},
      {"SlowTap", 0.1, 0.8, {"Act started"}, {}, {"Act performed"}},
      {"SlowTap", 0.1, 0.3, {"Act started"}, {}, {"Act canceled"}},
      // The quick tap performs as a tap; the slow one, past the tap's time, as a slow tap.
      {"Tap,SlowTap", 0.1, 0.2, {"Act started"}, {}, {"Act performed"}},
      {"Tap,SlowTap", 0.1, 0.9, {"Act started"}, {}, {"Act performed"}},
      {"Tap,SlowTap(duration=2)", 0.1, 0.9, {"Act started"}, {}, {"Act canceled"}},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} held from {} to {}", c.interactions, c.press_at, c.release_at));
    InputSystem fresh;
    auto built = InputActionAsset::from_json(
        fresh, asset_with("Button", c.interactions, binding("<Keyboard>/space")));
    ASSERT_TRUE(built) << built.error();
    test::PhaseRecorder seen;
    seen.watch(built.value()->map(0).action(0));
    built.value()->enable();
    // Does for this case's own system what frame() does for the fixture's: sets the time, updates,
    // and hands over the events since the last call.
    const auto at = [&](double t) {
      fresh.set_time(t);
      fresh.update();
      return seen.take();
    };
    at(0.0);
    fresh.key_down(Key::space);
    EXPECT_THAT(at(c.press_at), ElementsAreArray(c.on_press));
    // Without this frame, a Hold that performs when its time is up could not be told from one that
    // performs on release. It also shows that passing from Tap to SlowTap raises no event: the
    // list is empty for the press held until 0.9.
    EXPECT_THAT(at(c.release_at - 0.01), ElementsAreArray(c.before_release));
    fresh.key_up(Key::space);
    EXPECT_THAT(at(c.release_at), ElementsAreArray(c.on_release));
  }
}

// Each tap is down for 0.1 seconds with 0.05 before the next press: down at 0.05, 0.20 and 0.35,
// up at 0.15, 0.30 and 0.45. The events of the six frames are collected into one list, so the
// check is on their order and number, not on the frame that raised them.
TEST_F(Formats, MultiTapCountsQuickTapsCloseTogether) {
  build(asset_with("Button", "MultiTap(tapCount=3)", binding("<Keyboard>/space")));
  double t = 0.0;
  std::vector<std::string> seen;
  for (int tap = 0; tap < 3; ++tap) {
    input.key_down(Key::space);
    for (auto& e : frame(t += 0.05)) seen.push_back(e);
    input.key_up(Key::space);
    for (auto& e : frame(t += 0.1)) seen.push_back(e);
  }
  // Three taps make one start and one performance; the taps in between stay silent.
  EXPECT_THAT(seen, ElementsAre("Act started", "Act performed"));

  // Two taps with too long a gap between them give up.
  input.key_down(Key::space);
  // The clock goes on from 0.45, so this press is at 1.45 and its release at 1.55. No further
  // press comes, and the frame at 2.55 cancels the count through the passing of time alone.
  EXPECT_THAT(frame(t += 1.0), ElementsAre("Act started"));
  input.key_up(Key::space);
  EXPECT_THAT(frame(t += 0.1), IsEmpty());
  EXPECT_THAT(frame(t += 1.0), ElementsAre("Act canceled"));
}

// ---- Processors -----------------------------------------------------------------------------

struct ProcessorCase {
  // The list as the file writes it: names with optional parameters, separated by commas.
  const char* processors;
  float axis;  // the left trigger's value
  float expected;
};

TEST_F(Formats, ProcessorsChangeNumbersOnTheirWay) {
  // Worked values: normalize from 0.2 to 0.6 gives (0.4 - 0.2) / 0.4 = 0.5. With zero=0.5, an
  // input of 0.25 lies halfway between min and zero and becomes -0.5, so the result can be
  // negative. axisDeadzone from 0.2 to 0.8 gives (0.5 - 0.2) / 0.6 = 0.5; without parameters 0.1
  // falls to 0 and 0.95 is raised to 1. In the last case both steps apply: 0.25 * 2 = 0.5, then
  // -0.5.
  const ProcessorCase cases[] = {
      {"invert", 0.4f, -0.4f},
      {"scale(factor=3)", 0.5f, 1.5f},
      {"clamp(min=0,max=0.3)", 0.5f, 0.3f},
      {"normalize(min=0.2,max=0.6)", 0.4f, 0.5f},
      {"normalize(min=0,max=1,zero=0.5)", 0.25f, -0.5f},
      {"axisDeadzone", 0.1f, 0.0f},
      {"axisDeadzone(min=0.2,max=0.8)", 0.5f, 0.5f},
      {"axisDeadzone", 0.95f, 1.0f},
      {"scale(factor=2),invert", 0.25f, -0.5f},
  };
  for (const ProcessorCase& c : cases) {
    SCOPED_TRACE(c.processors);
    InputSystem fresh;
    auto built = InputActionAsset::from_json(
        fresh, asset_with("Value", "", binding("<Gamepad>/leftTrigger", c.processors)));
    ASSERT_TRUE(built) << built.error();
    built.value()->enable();
    fresh.gamepad_axis(GamepadAxis::left_trigger, c.axis);
    fresh.update();
    // Compared with a tolerance, since the divisions in normalize and the deadzone need not give
    // the exact float.
    EXPECT_NEAR(built.value()->map(0).action(0).read_value<float>(), c.expected, 1e-5);
  }
}

TEST_F(Formats, VectorProcessorsChangeTheStick) {
  struct Case {
    const char* processors;
    glm::vec2 stick, expected;
  };
  // stickDeadzone works on the stick's length: (0.05, 0.05) is about 0.07 long and becomes zero,
  // and (0, 0.35) with min 0.1 and max 0.6 becomes (0.35 - 0.1) / 0.5 = 0.5 in the same direction.
  // normalizeVector2 divides (0.3, 0.4) by its length 0.5. Inverting flips both axes unless one is
  // switched off.
  const Case cases[] = {
      {"invertVector2", {0.5f, 0.25f}, {-0.5f, -0.25f}},
      {"invertVector2(invertX=false)", {0.5f, 0.25f}, {0.5f, -0.25f}},
      {"scaleVector2(x=2,y=4)", {0.5f, 0.25f}, {1.0f, 1.0f}},
      {"normalizeVector2", {0.3f, 0.4f}, {0.6f, 0.8f}},
      {"stickDeadzone", {0.05f, 0.05f}, {0.0f, 0.0f}},
      {"stickDeadzone(min=0.1,max=0.6)", {0.0f, 0.35f}, {0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processors);
    InputSystem fresh;
    auto built = InputActionAsset::from_json(
        fresh, asset_with("Value", "", binding("<Gamepad>/leftStick", c.processors)));
    ASSERT_TRUE(built) << built.error();
    built.value()->enable();
    // The two axes are reported separately, and both must arrive before the update for the
    // processors to see the whole vector.
    fresh.gamepad_axis(GamepadAxis::left_x, c.stick.x);
    fresh.gamepad_axis(GamepadAxis::left_y, c.stick.y);
    fresh.update();
    const glm::vec2 v = built.value()->map(0).action(0).read_value<glm::vec2>();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5);
  }
}

// Whether the action starts is decided on the processed value, not the raw one. At 0.1 the stick
// is inside the 0.2 zone, so its value is still zero and nothing is raised; at 0.6 it leaves the
// zone and the action starts.
TEST_F(Formats, ADeadzoneDecidesWhetherAStickActsAtAll) {
  build(asset_with("Value", "", binding("<Gamepad>/leftStick", "stickDeadzone(min=0.2)")));
  input.gamepad_axis(GamepadAxis::left_x, 0.1f);
  EXPECT_THAT(frame(0.1), IsEmpty()) << "a resting stick's drift does nothing";
  input.gamepad_axis(GamepadAxis::left_x, 0.6f);
  EXPECT_THAT(frame(0.2), ElementsAre("Act started", "Act performed"));
}

TEST(FormatsRefused, ProcessorFaultsNameTheBindingAndWhy) {
  // These assets give no expected control type, so the "Axis" or "Vector2" in the messages follows
  // from the bound control. The faults are found while the asset is built, before any input
  // arrives.
  const BadFile cases[] = {
      {"a vector processor on a number",
       asset_with("Value", "", binding("<Gamepad>/leftTrigger", "normalizeVector2")),
       "binding 0 '<Gamepad>/leftTrigger': processor 'normalizeVector2' works on vectors, but the "
       "value is a Axis"},
      {"a number processor on a vector",
       asset_with("Value", "", binding("<Gamepad>/leftStick", "invert")),
       "binding 0 '<Gamepad>/leftStick': processor 'invert' works on numbers, but the value is a "
       "Vector2"},
      {"an unknown parameter",
       asset_with("Value", "", binding("<Gamepad>/leftStick", "stickDeadzone(radius=2)")),
       "field \"processors\": processor 'stickDeadzone': unknown parameter 'radius'"},
      {"a range the wrong way round",
       asset_with("Value", "", binding("<Gamepad>/leftTrigger", "axisDeadzone(min=0.9,max=0.1)")),
       "processor 'axisDeadzone': min (0.9) must be below max (0.1)"},
      {"not a number",
       asset_with("Value", "", binding("<Gamepad>/leftTrigger", "scale(factor=big)")),
       "processor 'scale': factor must be a number, not 'big'"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    InputSystem input;
    auto built = InputActionAsset::from_json(input, c.text);
    ASSERT_FALSE(built);
    EXPECT_THAT(built.error(), HasSubstr(c.message));
  }
}

// ---- Control schemes and devices ------------------------------------------------------------

const char* kSchemes = R"(, "controlSchemes": [
    {"name": "Keyboard&Mouse", "bindingGroup": "KBM",
     "devices": [{"devicePath": "<Keyboard>", "isOptional": false}, {"devicePath": "<Mouse>", "isOptional": true}]},
    {"name": "Gamepad", "devices": [{"devicePath": "<Gamepad>"}]}])";

// Stops at the parsed definitions, so no InputSystem is needed. The bindings use both groups,
// which ties the group check to the schemes read from the same file.
TEST(FormatsSchemes, ControlSchemesAreReadWithTheirDevicesAndGroups) {
  auto asset = parse_action_asset(asset_with(
      "Button", "",
      binding("<Keyboard>/e", "", "KBM") + "," + binding("<Gamepad>/buttonSouth", "", "Gamepad"),
      "", kSchemes));
  ASSERT_TRUE(asset) << asset.error();
  ASSERT_EQ(asset->schemes.size(), 2u);
  // The plain list of names, in the file's order, beside the full records in schemes.
  EXPECT_EQ(asset->control_schemes, (std::vector<std::string>{"Keyboard&Mouse", "Gamepad"}));
  EXPECT_EQ(asset->schemes[0].binding_group, "KBM");
  EXPECT_EQ(asset->schemes[0].devices, (std::vector<std::string>{"<Keyboard>", "<Mouse>"}));
  // Runs parallel to devices: entry i tells whether device i may be missing. Here the keyboard is
  // required and the mouse is not.
  EXPECT_EQ(asset->schemes[0].optional, (std::vector<bool>{false, true}));
  EXPECT_EQ(asset->schemes[1].binding_group, "Gamepad") << "the group defaults to the name";
}

TEST(FormatsSchemes, SchemeFaultsNameTheSchemeAndWhy) {
  // Groups are looked up among the schemes' binding groups, here "KBM" and "Gamepad". Schemes and
  // their devices are numbered from 0 in the messages.
  const BadFile cases[] = {
      {"a group no scheme has",
       asset_with("Button", "", binding("<Keyboard>/e", "", "Joystick"), "", kSchemes),
       "binding 0 '<Keyboard>/e': field \"groups\" names 'Joystick', which no control scheme has"},
      {"an unknown device",
       asset_with(
           "Button", "", binding("<Keyboard>/e"), "",
           R"(, "controlSchemes": [{"name": "VR", "devices": [{"devicePath": "<XRController>"}]}])"),
       "control scheme 0: device 0: field \"devicePath\" is '<XRController>'; known devices are "
       "<Keyboard>, <Mouse>, <Gamepad>, <Touchscreen> and <Pointer>"},
      {"two schemes of one name",
       asset_with("Button", "", binding("<Keyboard>/e"), "",
                  R"(, "controlSchemes": [{"name": "A"}, {"name": "A"}])"),
       "two control schemes are named 'A'"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    auto asset = parse_action_asset(c.text);
    ASSERT_FALSE(asset);
    EXPECT_THAT(asset.error(), HasSubstr(c.message));
  }
}

// A composite whose parts carry groups, as a file made for two ways of playing has them.
std::string composite_in_groups(const char* up_groups, const char* down_groups) {
  // The composite itself stays in "KBM" while the groups of its parts vary, so a part's groups can
  // be told from its composite's.
  return fmt::format(
      R"({{"name": "C", "path": "2DVector", "action": "Act", "isComposite": true, "groups": "KBM"}},
      {{"name": "up", "path": "<Keyboard>/w", "action": "Act", "isPartOfComposite": true, "groups": "{}"}},
      {{"name": "down", "path": "<Gamepad>/dpad/down", "action": "Act", "isPartOfComposite": true, "groups": "{}"}})",
      up_groups, down_groups);
}

TEST(FormatsSchemes, ACompositesPartsKeepTheirGroupsAndEachIsChecked) {
  struct Case {
    const char* what;
    const char* up_groups;
    const char* down_groups;
    const char* error;  // "" when the asset is read
  };
  // Groups are a list separated by semicolons, and a known first name does not excuse an unknown
  // second one: "KBM;Wheel" is refused for 'Wheel'. An empty list is accepted and means no group.
  const Case cases[] = {
      {"parts in groups of the schemes", "KBM", "Gamepad;KBM", ""},
      {"a part in no group", "", "Gamepad", ""},
      {"a part in a group no scheme has", "KBM", "Joystick",
       "binding 0 '2DVector': part 'down' '<Gamepad>/dpad/down': field \"groups\" names "
       "'Joystick', which no control scheme has"},
      {"an unknown group after a known one", "KBM;Wheel", "",
       "binding 0 '2DVector': part 'up' '<Keyboard>/w': field \"groups\" names 'Wheel', which no "
       "control scheme has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto asset = parse_action_asset(asset_with(
        "Value", "", composite_in_groups(c.up_groups, c.down_groups), "Vector2", kSchemes));
    if (std::string_view(c.error).empty()) {
      ASSERT_TRUE(asset) << asset.error();
      // The three entries of the file have become one binding, with the parts kept inside its
      // composite. Their groups remain the text as written, not split into names.
      const CompositeDef& composite = *asset->maps[0].bindings[0].composite;
      ASSERT_EQ(composite.parts.size(), 2u);
      EXPECT_EQ(composite.parts[0].groups, c.up_groups);
      EXPECT_EQ(composite.parts[1].groups, c.down_groups);
    } else {
      ASSERT_FALSE(asset);
      EXPECT_THAT(asset.error(), HasSubstr(c.error));
    }
  }
}

TEST_F(Formats, EachDeviceBindsByItsPath) {
  struct Case {
    const char* path;
    // Reports a single piece of input for the control at path.
    std::function<void(InputSystem&)> act;
  };
  // <Pointer> is driven once by a touch and once by the mouse, since its path stands for either
  // device. The other paths are driven by their own device.
  const Case cases[] = {
      {"<Keyboard>/space", [](InputSystem& i) { i.key_down(Key::space); }},
      {"<Mouse>/rightButton", [](InputSystem& i) { i.mouse_button(MouseButton::right, true); }},
      {"<Mouse>/delta",
       [](InputSystem& i) {
         i.mouse_moved({3, 4});
       }},
      {"<Pointer>/press",
       [](InputSystem& i) {
         i.touch_began(0, {10, 10});
       }},
      {"<Pointer>/delta",
       [](InputSystem& i) {
         i.mouse_moved({1, 0});
       }},
      {"<Touchscreen>/primaryTouch/press",
       [](InputSystem& i) {
         i.touch_began(0, {10, 10});
       }},
      {"<Gamepad>/buttonSouth",
       [](InputSystem& i) { i.gamepad_button(GamepadButton::south, true); }},
      {"<Gamepad>/dpad/up", [](InputSystem& i) { i.gamepad_button(GamepadButton::dpad_up, true); }},
      {"<Gamepad>/rightStick", [](InputSystem& i) { i.gamepad_axis(GamepadAxis::right_x, 0.8f); }},
      {"<Gamepad>/rightTrigger",
       [](InputSystem& i) { i.gamepad_axis(GamepadAxis::right_trigger, 0.9f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    InputSystem fresh;
    // PassThrough makes the cases alike: a button, a stick and a movement each raise one
    // "performed", with no start or cancel around it, so a single expectation fits the whole
    // table.
    auto built = InputActionAsset::from_json(fresh, asset_with("PassThrough", "", binding(c.path)));
    ASSERT_TRUE(built) << built.error();
    test::PhaseRecorder seen;
    seen.watch(built.value()->map(0).action(0));
    built.value()->enable();
    // An idle update whose events are thrown away, so what is compared below comes from the case's
    // own input.
    fresh.update();
    seen.take();
    c.act(fresh);
    fresh.update();
    EXPECT_THAT(seen.take(), ElementsAre("Act performed"));
  }
}

// Movements reported within one frame add up: (2, 1) + (1, 1) = (3, 2). The sum is dropped at the
// next update, so a caller has to read it in the frame it belongs to.
TEST_F(Formats, TheMouseMovementIsThisFramesOnly) {
  build(asset_with("Value", "", binding("<Mouse>/delta")));
  input.mouse_moved({2, 1});
  input.mouse_moved({1, 1});
  frame(0.1);
  EXPECT_EQ(vec(), glm::vec2(3, 2));
  frame(0.2);
  EXPECT_EQ(vec(), glm::vec2(0, 0)) << "a still mouse reads zero the next frame";
}

// ---- The older layout -----------------------------------------------------------------------

TEST(FormatsOlderLayout, AFileWithoutTypesOrANameIsReadAsItMeant) {
  // The raw string needs the delimiter j because the text itself contains a parenthesis followed
  // by a quote, in Hold(duration=1), which would end a plain one. "expectedControlLayout",
  // "modifiers" and "passThrough" are the older fields; the checks below show them landing in the
  // control type, the interactions and the action's type.
  const std::string text = R"j({"maps": [{"name": "Old", "actions": [
      {"name": "Jump", "expectedControlLayout": "Button"},
      {"name": "Aim", "expectedControlLayout": "Vector2"},
      {"name": "Any", "passThrough": true}],
    "bindings": [{"path": "<Keyboard>/space", "action": "Jump", "modifiers": "Hold(duration=1)"},
                 {"path": "<Gamepad>/rightStick", "action": "Aim"},
                 {"path": "<Keyboard>/a", "action": "Any"}]}]})j";
  auto def = parse_action_asset(text);
  ASSERT_TRUE(def) << def.error();
  EXPECT_EQ(def->name, "");
  const InputActionMapDef& map = def->maps[0];
  // No action here has a "type", so it is worked out: a Button layout gives a button, another
  // layout such as Vector2 gives a value, and the passThrough flag gives pass_through.
  EXPECT_EQ(map.actions[0].type, InputActionType::button);
  EXPECT_EQ(map.actions[0].expected_control_type, "Button");
  EXPECT_EQ(map.actions[1].type, InputActionType::value);
  EXPECT_EQ(map.actions[2].type, InputActionType::pass_through);
  ASSERT_EQ(map.bindings[0].interaction_list.size(), 1u);
  EXPECT_EQ(map.bindings[0].interaction_list[0].kind, InteractionKind::hold);
  EXPECT_FLOAT_EQ(map.bindings[0].interaction_list[0].duration, 1.0f);

  // Built from its file, the asset takes the file's name.
  test::TempFile file("Legacy.inputactions", text);
  // The parser above left the name empty, as its text alone has none to offer; from_file knows the
  // path and uses the file's name without its extension.
  InputSystem input;
  auto asset = InputActionAsset::from_file(input, file.path());
  ASSERT_TRUE(asset) << asset.error();
  EXPECT_EQ(asset.value()->name(), "Legacy");
}

TEST(FormatsOlderLayout, AFaultInAFileNamesTheFileThePlaceAndTheReason) {
  test::TempFile file(
      "Broken.inputactions",
      R"({"maps": [{"name": "Old", "actions": [{"name": "Jump", "interactions": "Squeeze"}]}]})");
  InputSystem input;
  auto asset = InputActionAsset::from_file(input, file.path());
  ASSERT_FALSE(asset);
  // Searched for from the file's name onwards, so the temporary directory in front of it does not
  // matter. The place then narrows from asset to map to action to field.
  EXPECT_THAT(asset.error(),
              HasSubstr("Broken.inputactions: action asset: map 'Old': action 'Jump': "
                        "field \"interactions\": unknown interaction 'Squeeze'"));
}

// Reads the real content file, so renaming one of the listed actions or rebinding Move there fails
// here. Move is also driven from the keyboard, which checks the path from file to value.
TEST(FormatsShipped, TheDesktopBindingsAreReadWhole) {
  InputSystem input;
  auto asset =
      InputActionAsset::from_file(input, test::content_dir() / "input" / "Desktop.inputactions");
  ASSERT_TRUE(asset) << asset.error();
  InputActionMap& map = *asset.value()->find_action_map("Desktop").value();
  for (const char* name : {"Move", "Look", "PickUp", "Throw", "Place", "Rotate", "Pause"})
    EXPECT_TRUE(map.find_action(name)) << name;
  asset.value()->enable();
  input.key_down(Key::w);
  input.key_down(Key::d);
  input.update();
  const glm::vec2 move = map.find_action("Move").value()->read_value<glm::vec2>();
  // w and d held together give a diagonal of length 1. The tolerance is wider than elsewhere
  // because 0.7071 is itself rounded.
  EXPECT_NEAR(move.x, 0.7071f, 1e-3);
  EXPECT_NEAR(move.y, 0.7071f, 1e-3);
}

}  // namespace
}  // namespace sk
