/*
 * Feeds JSON text to the parser of action assets and compares the definitions, or the error, that
 * come back; no input system takes part. The two shipped player assets are compared field by field
 * with the values the game relies on. Most refusals start from one small valid asset held as a
 * JSON value: a test damages one place, dumps the value to text and parses that, so the message
 * can be traced to the damage. Text that no JSON value could hold, such as broken syntax or
 * invalid bytes, is written out as strings instead.
 */
#include "platform/input/action_asset_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/case_names.h"
#include "platform/services/text_excerpt.h"
#include "test_assets.h"

namespace sk {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The parameter is the mode, 1 or 2, which selects the shipped text and appears in the asset's
// name.
class ShippedAssetTest : public ::testing::TestWithParam<int> {};

// Both modes must hold the same touch map, down to the ids; the asset's name is the one thing
// expected to differ.
TEST_P(ShippedAssetTest, HoldsTheTouchMapAsTheGameNeedsIt) {
  const int mode = GetParam();
  auto asset = parse_action_asset(test::player_input_text(mode));
  ASSERT_TRUE(asset) << asset.error();

  EXPECT_EQ(asset->name, fmt::format("PlayerInput {}", mode));
  EXPECT_TRUE(asset->control_schemes.empty());
  // An ASSERT, since maps[0] is read next and must exist.
  ASSERT_EQ(asset->maps.size(), 1u);
  const InputActionMapDef& touch = asset->maps[0];
  EXPECT_EQ(touch.name, "Touch");
  EXPECT_EQ(touch.id, "529f03b6-5695-49f0-9e97-64b3ce68ad39");

  struct ExpectedAction {
    const char* name;
    InputActionType type;
    const char* expected_control_type;
    const char* interactions;
    const char* id;
  };
  // Compared by position, so reordering the actions in the shipped file fails as surely as
  // changing one.
  const ExpectedAction actions[] = {
      {"TouchInput", InputActionType::pass_through, "", "", "3d3d7416-1854-443e-be71-27e80ab23549"},
      {"TouchPress", InputActionType::button, "Button", "Press(behavior=2)",
       "e4382157-2f24-44e9-bdec-a3ed2a0fa5db"},
      {"TouchPosition", InputActionType::pass_through, "Vector2", "",
       "757401c9-61e0-498a-9106-90280082f59e"},
  };
  ASSERT_EQ(touch.actions.size(), std::size(actions));
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    SCOPED_TRACE(actions[i].name);
    const InputActionDef& action = touch.actions[i];
    EXPECT_EQ(action.name, actions[i].name);
    EXPECT_EQ(action.type, actions[i].type);
    EXPECT_EQ(action.id, actions[i].id);
    EXPECT_EQ(action.expected_control_type, actions[i].expected_control_type);
    EXPECT_EQ(action.interactions, actions[i].interactions);
    EXPECT_EQ(action.processors, "");
    EXPECT_FALSE(action.initial_state_check);
  }
  // Besides the text, the parser keeps a Press interaction in decoded form: "Press(behavior=2)"
  // must become press_and_release. The two actions with empty interactions must have no press at
  // all, not one with default settings.
  ASSERT_TRUE(touch.actions[1].press);
  EXPECT_EQ(touch.actions[1].press->behavior, PressBehavior::press_and_release);
  EXPECT_FALSE(touch.actions[0].press);
  EXPECT_FALSE(touch.actions[2].press);

  struct ExpectedBinding {
    const char* path;
    const char* action;
    const char* id;
  };
  const ExpectedBinding bindings[] = {
      {"<Touchscreen>/primaryTouch", "TouchInput", "326e574b-f5e7-4aee-8241-d534f99071a0"},
      {"<Touchscreen>/primaryTouch/press", "TouchPress", "6f9541eb-462e-4dbd-9146-34db6314dd9e"},
      {"<Touchscreen>/primaryTouch/position", "TouchPosition",
       "18a4f873-1838-4634-bb9a-8b4684af6f88"},
  };
  // The length is checked first and stops the test, because the loop indexes both lists with the
  // same i.
  ASSERT_EQ(touch.bindings.size(), std::size(bindings));
  for (std::size_t i = 0; i < std::size(bindings); ++i) {
    SCOPED_TRACE(bindings[i].path);
    const InputBindingDef& binding = touch.bindings[i];
    EXPECT_EQ(binding.path, bindings[i].path);
    EXPECT_EQ(binding.action, bindings[i].action);
    EXPECT_EQ(binding.id, bindings[i].id);
    EXPECT_EQ(binding.name, "");
    EXPECT_EQ(binding.groups, "");
    EXPECT_EQ(binding.interactions, "");
    EXPECT_EQ(binding.processors, "");
    EXPECT_FALSE(binding.is_composite);
    EXPECT_FALSE(binding.is_part_of_composite);
  }
}

INSTANTIATE_TEST_SUITE_P(BothShops, ShippedAssetTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& case_info) {
                           // The asset's name has a space, which a test name may not contain, so
                           // the suffix is built without one: PlayerInput1 and PlayerInput2.
                           return "PlayerInput" + std::to_string(case_info.param);
                         });

/// A small valid asset; each error case below spoils one part of it.
json valid_asset() {
  // The cases below reach into this by position and quote its names: action 0 is Tap, action 1 is
  // Where, and bindings 0 and 1 belong to them in that order. Reordering or renaming anything here
  // means changing their pointers and expected messages too.
  return json::parse(R"({
    "name": "Test",
    "maps": [{
      "name": "Touch", "id": "m1",
      "actions": [
        {"name": "Tap", "type": "Button", "id": "a1", "expectedControlType": "Button",
         "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Where", "type": "PassThrough", "id": "a2", "expectedControlType": "Vector2",
         "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "b1", "path": "<Touchscreen>/primaryTouch/press", "interactions": "",
         "processors": "", "groups": "", "action": "Tap", "isComposite": false,
         "isPartOfComposite": false},
        {"name": "", "id": "b2", "path": "<Touchscreen>/primaryTouch/position",
         "interactions": "", "processors": "", "groups": "", "action": "Where",
         "isComposite": false, "isPartOfComposite": false}
      ]
    }],
    "controlSchemes": []
  })");
}

// Gives little more than the names, the type, the path and the binding's action. Fields left out
// must come back as empty text, false or an empty list; a missing map name or binding path is
// refused instead, as the cases further down show.
TEST(ActionAssetJson, OptionalFieldsDefaultToEmpty) {
  auto asset = parse_action_asset(R"({"name": "Bare", "maps": [{"name": "Touch",
      "actions": [{"name": "Tap", "type": "Value"}],
      "bindings": [{"path": "<Keyboard>/e", "action": "Tap"}]}]})");
  ASSERT_TRUE(asset) << asset.error();
  const InputActionDef& tap = asset->maps[0].actions[0];
  EXPECT_EQ(tap.type, InputActionType::value);
  EXPECT_EQ(tap.id, "");
  EXPECT_EQ(tap.expected_control_type, "");
  EXPECT_FALSE(tap.initial_state_check);
  EXPECT_FALSE(asset->maps[0].bindings[0].is_composite);
  EXPECT_TRUE(asset->control_schemes.empty());
}

TEST(ActionAssetJson, ReadsInteractionsOnActionsAndBindingsAndControlSchemeNames) {
  json text = valid_asset();
  // Set on Tap, while the next line uses the binding of Where. Interactions on an action and on
  // that action's own binding would be refused.
  text["maps"][0]["actions"][0]["interactions"] = "Press(behavior=1)";
  // Written in lower case on purpose: the interaction's name is matched whatever its case. A
  // parameter other than behavior is read here, into press_point.
  text["maps"][0]["bindings"][1]["interactions"] = "press(pressPoint=0.8)";
  text["controlSchemes"] = json::parse(R"([{"name": "Phone", "devices": []}])");
  auto asset = parse_action_asset(text.dump());
  ASSERT_TRUE(asset) << asset.error();
  EXPECT_EQ(asset->maps[0].actions[0].press->behavior, PressBehavior::release_only);
  EXPECT_FLOAT_EQ(asset->maps[0].bindings[1].press->press_point, 0.8f);
  EXPECT_EQ(asset->control_schemes, std::vector<std::string>{"Phone"});
}

TEST(ActionAssetJson, MalformedTextIsReportedWithWhereItBroke) {
  for (const char* text : {"", "{\"name\": \"A\", \"maps\": [", "{\"name\": \"A\",}", "nul"}) {
    SCOPED_TRACE(text);
    auto asset = parse_action_asset(text);
    ASSERT_FALSE(asset);
    EXPECT_THAT(asset.error(), HasSubstr("action asset: malformed JSON"));
    EXPECT_THAT(asset.error(), HasSubstr("line 1"));
  }
}

// Anything a damaged file can hold is an error that says where, never an exception.
TEST(ActionAssetJson, TextNoParserAcceptsIsRefusedWithItsPlace) {
  // Far beyond the limit of 64 levels. A reader that called itself once per bracket could run out
  // of stack here, so the depth has to be refused while reading.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  struct Case {
    std::string text;
    const char* message;
  };
  // The columns count bytes from 1 and point at the byte where reading stopped. 1e999 fills
  // columns 32 to 36, so its overflow is reported at 36. The brackets also begin at column 32,
  // inside the outer object, so the 64th of them, at 95, is the first beyond 64 levels. The byte
  // \xc3 at column 12 opens a two-byte character that the byte at 13 does not continue.
  const Case cases[] = {
      {R"({"name": "A", "maps": [], "x": 1e999})", "line 1, column 36: number overflow parsing"},
      {"{\"name\": \"A\", \"maps\": [],\n \"x\": -1e400}", "line 2, column 12: number overflow"},
      {R"({"name": "A", "maps": [], "x": )" + deep + "}",
       "line 1, column 95: nested deeper than 64 levels"},
      {"{\"name\": \"A\xc3\x28\", \"maps\": []}",
       "line 1, column 13: syntax error while parsing value - invalid string"},
      {std::string(R"({"name": "A", "maps": []})") + '\0' + "junk",
       "line 1, column 26: a NUL byte"},
  };
  for (const Case& c : cases) {
    // Cut short so that a failure does not print the 40000 brackets.
    SCOPED_TRACE(c.text.substr(0, 60));
    auto asset = parse_action_asset(c.text);
    ASSERT_FALSE(asset);
    EXPECT_THAT(asset.error(), HasSubstr("action asset: malformed JSON: "));
    EXPECT_THAT(asset.error(), HasSubstr(c.message));
  }
}

struct BadAssetCase {
  const char* what;
  const char* pointer;  // JSON pointer into valid_asset() to replace, or remove when value is ""
  // JSON text, not a plain string, so a string value carries its own quotes: "\"\"" puts in an
  // empty string, while "" removes the field.
  const char* value;
  // The whole error, compared exactly, so a change to the wording or to the place it names shows
  // up here.
  const char* message;
};

// Test names within a suite must be unique, so two cases may not share their what.
std::string case_name(const ::testing::TestParamInfo<BadAssetCase>& param) {
  return test::as_test_name(param.param.what);
}

class BadAssetTest : public ::testing::TestWithParam<BadAssetCase> {};

TEST_P(BadAssetTest, NamesTheMapActionBindingAndField) {
  const BadAssetCase& c = GetParam();
  json text = valid_asset();
  // An empty pointer means the whole document, which is how the first case turns the asset into an
  // array. That works for replacing but not for removing, as the root has no parent to be erased
  // from.
  const json::json_pointer pointer(c.pointer);
  // A field is removed through its parent: "/maps/0/name" becomes the object at "/maps/0" and the
  // key "name". Erasing by key works on objects, so a case cannot take out an array element this
  // way.
  if (std::string_view(c.value).empty())
    text[pointer.parent_pointer()].erase(pointer.back());
  else
    text[pointer] = json::parse(c.value);
  auto asset = parse_action_asset(text.dump());
  ASSERT_FALSE(asset);
  EXPECT_EQ(asset.error(), c.message);
}

// The messages follow one pattern. An item is called by its name once that is known, as in map
// 'Touch', and by its position from 0 when the name is missing or empty, as in map 0 or action 1.
// A binding is given by position and, if it has one, its path. The asset's own name is left out
// when that name is what is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAssetTest,
    ::testing::Values(
        BadAssetCase{"top level not an object", "", "[1]",
                     "action asset: the text must hold a JSON object, not array"},
        BadAssetCase{"asset name a number", "/name", "3",
                     "action asset: field \"name\" must be a string, not number"},
        BadAssetCase{"maps missing", "/maps", "", "action asset 'Test': field \"maps\" is missing"},
        BadAssetCase{"maps an object", "/maps", "{}",
                     "action asset 'Test': field \"maps\" must be an array, not object"},
        BadAssetCase{"map not an object", "/maps/0", "\"Touch\"",
                     "action asset 'Test': map 0: must be an object, not string"},
        BadAssetCase{"map without name", "/maps/0/name", "",
                     "action asset 'Test': map 0: field \"name\" is missing"},
        BadAssetCase{"map id a number", "/maps/0/id", "7",
                     "action asset 'Test': map 'Touch': field \"id\" must be a string, not number"},
        BadAssetCase{"actions not an array", "/maps/0/actions", "\"Tap\"",
                     "action asset 'Test': map 'Touch': field \"actions\" must be an array, not "
                     "string"},
        BadAssetCase{"unknown action type", "/maps/0/actions/0/type", "\"Trigger\"",
                     "action asset 'Test': map 'Touch': action 'Tap': field \"type\" is "
                     "'Trigger'; it must be \"Button\", \"Value\" or \"PassThrough\""},
        BadAssetCase{"action name empty", "/maps/0/actions/1/name", "\"\"",
                     "action asset 'Test': map 'Touch': action 1: field \"name\" is empty"},
        BadAssetCase{"initialStateCheck a string", "/maps/0/actions/0/initialStateCheck",
                     "\"false\"",
                     "action asset 'Test': map 'Touch': action 'Tap': field \"initialStateCheck\" "
                     "must be true or false, not string"},
        BadAssetCase{"interactions an array", "/maps/0/actions/0/interactions", "[]",
                     "action asset 'Test': map 'Touch': action 'Tap': field \"interactions\" must "
                     "be a string, not array"},
        BadAssetCase{
            "unknown interaction", "/maps/0/actions/0/interactions", "\"DoubleClick\"",
            "action asset 'Test': map 'Touch': action 'Tap': field \"interactions\": "
            "unknown interaction 'DoubleClick' (known: Press, Hold, Tap, SlowTap, MultiTap)"},
        BadAssetCase{"unknown processor on an action", "/maps/0/actions/1/processors",
                     "\"Frobnicate(x=2)\"",
                     "action asset 'Test': map 'Touch': action 'Where': field \"processors\": "
                     "unknown processor 'Frobnicate' (known: normalize, normalizeVector2, invert, "
                     "invertVector2, scale, scaleVector2, clamp, axisDeadzone, stickDeadzone)"},
        BadAssetCase{"duplicate action", "/maps/0/actions/1/name", "\"Tap\"",
                     "action asset 'Test': map 'Touch': two actions are named 'Tap'"},
        BadAssetCase{"binding without path", "/maps/0/bindings/0/path", "",
                     "action asset 'Test': map 'Touch': binding 0: field \"path\" is missing"},
        BadAssetCase{"binding to an unknown action", "/maps/0/bindings/1/action", "\"Whereto\"",
                     "action asset 'Test': map 'Touch': binding 1 "
                     "'<Touchscreen>/primaryTouch/position': field \"action\" names 'Whereto', "
                     "which map 'Touch' does not have"},
        BadAssetCase{"binding groups a bool", "/maps/0/bindings/0/groups", "true",
                     "action asset 'Test': map 'Touch': binding 0 "
                     "'<Touchscreen>/primaryTouch/press': field \"groups\" must be a string, not "
                     "boolean"},
        BadAssetCase{"isComposite a number", "/maps/0/bindings/0/isComposite", "0",
                     "action asset 'Test': map 'Touch': binding 0 "
                     "'<Touchscreen>/primaryTouch/press': field \"isComposite\" must be true or "
                     "false, not number"},
        BadAssetCase{"a part that names no part", "/maps/0/bindings/0/isPartOfComposite", "true",
                     "action asset 'Test': map 'Touch': binding 0 "
                     "'<Touchscreen>/primaryTouch/press': field \"name\" is ''; a composite's part "
                     "is \"up\", \"down\", \"left\", \"right\", \"negative\" or \"positive\""},
        BadAssetCase{"bad interaction parameter on a binding", "/maps/0/bindings/0/interactions",
                     "\"Press(behavior=3)\"",
                     "action asset 'Test': map 'Touch': binding 0 "
                     "'<Touchscreen>/primaryTouch/press': field \"interactions\": interaction "
                     "'Press': behavior must be 0, 1 or 2, not '3'"},
        BadAssetCase{"control scheme without a name", "/controlSchemes", "[{}]",
                     "action asset 'Test': control scheme 0: field \"name\" is missing"}),
    case_name);

TEST(ActionAssetJson, RefusalsQuoteTheFilesTextShortAndSafe) {
  // The valid asset with its first binding bound to `action`, which its map lacks.
  const auto bound_to = [](const std::string& action) {
    // The text is made by dump(), which escapes control characters, so the bell character below
    // reaches the parser as valid JSON and is refused for the unknown action, not for its syntax.
    json text = valid_asset();
    text["maps"][0]["bindings"][0]["action"] = action;
    return text.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    std::string quoted;  // how the message quotes the bad text
  };
  // An invalid byte and a control character are shown as escapes, 300 letters are cut to 48 and
  // three dots, and a valid two-byte character stays as it is. The first text is written by hand
  // because dump() throws on invalid UTF-8.
  const Case cases[] = {
      {"an invalid UTF-8 byte in a name",
       R"({"maps": [{"name": "Tou)" + std::string("\xff") + R"(ch"}]})", "\\xff"},
      {"a control character in a name", bound_to("T\x07p"), "names 'T\\x07p'"},
      {"a long name", bound_to(std::string(300, 'x')), "names '" + std::string(48, 'x') + "...'"},
      {"valid UTF-8 kept", bound_to("Caf\xc3\xa9"), "names 'Caf\xc3\xa9'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto asset = parse_action_asset(c.text);
    ASSERT_FALSE(asset);
    // The error must itself be valid UTF-8 even when the file is not, so the bad byte may not be
    // copied into it.
    EXPECT_TRUE(is_valid_utf8(asset.error())) << asset.error();
    EXPECT_THAT(asset.error(), HasSubstr(c.quoted));
    // The 300 letters alone would break this bound, so it fails if a name is quoted in full.
    EXPECT_LT(asset.error().size(), 200u) << asset.error();
  }
}

TEST(ActionAssetJson, DuplicateMapsAndDoubleInteractionsAreRefused) {
  json two_maps = valid_asset();
  // An exact copy of the first map, so the shared name is enough for the refusal.
  two_maps["maps"].push_back(two_maps["maps"][0]);
  auto asset = parse_action_asset(two_maps.dump());
  ASSERT_FALSE(asset);
  EXPECT_EQ(asset.error(), "action asset 'Test': two maps are named 'Touch'");

  // Tap gets interactions both on itself and on binding 0, which belongs to it. The two are not
  // merged and neither takes precedence; the file has to choose one place.
  json both = valid_asset();
  both["maps"][0]["actions"][0]["interactions"] = "Press";
  both["maps"][0]["bindings"][0]["interactions"] = "Press(behavior=2)";
  asset = parse_action_asset(both.dump());
  ASSERT_FALSE(asset);
  EXPECT_THAT(asset.error(), HasSubstr("its action 'Tap'; give them to one of the two"));

  // Now the action has none, but both bindings lead to Tap and ask for different ones. The fault
  // is reported on the later binding, the one that disagrees with what came before.
  json two_bindings = valid_asset();
  two_bindings["maps"][0]["bindings"][0]["interactions"] = "Press";
  two_bindings["maps"][0]["bindings"][1]["action"] = "Tap";
  two_bindings["maps"][0]["bindings"][1]["interactions"] = "Press(behavior=1)";
  asset = parse_action_asset(two_bindings.dump());
  ASSERT_FALSE(asset);
  EXPECT_THAT(asset.error(), HasSubstr("binding 1 '<Touchscreen>/primaryTouch/position': action "
                                       "'Tap' has other interactions on another binding"));
}

}  // namespace
}  // namespace sk
