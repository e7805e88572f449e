/*
 * Builds live assets with InputActionAsset::from_json and from_file on an InputSystem and checks
 * how they hold together. Each binding path must resolve to a control of that system and fit the
 * type its action expects, or the build fails with an error naming the binding. Built maps start
 * disabled and are switched on one by one or through the asset; key and touch events then reach
 * the handlers on update(). The last tests cover lifetime: an asset that outlives its system, and
 * one destroyed while another asset's handler is running.
 */
#include "platform/input/input_action_asset.h"

#include <fstream>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/input/input_system.h"
#include "test_assets.h"

namespace sk {
namespace {

using ::testing::HasSubstr;

// An asset with one PassThrough action and one binding, so a key press raises performed directly
// with no press logic between. An empty expected_control_type sets no demand on the control.
std::string asset_binding(const char* path, const char* expected_control_type = "") {
  return fmt::format(R"({{"name": "A", "maps": [{{"name": "Play",
      "actions": [{{"name": "Act", "type": "PassThrough", "expectedControlType": "{}"}}],
      "bindings": [{{"path": "{}", "action": "Act"}}]}}]}})",
                     expected_control_type, path);
}

TEST(InputActionAsset, BuildsTheShippedAssetWithItsBindingsResolved) {
  InputSystem input;
  auto asset = InputActionAsset::from_json(input, test::player_input_text(2));
  ASSERT_TRUE(asset) << asset.error();
  EXPECT_EQ(asset.value()->name(), "PlayerInput 2");
  EXPECT_FALSE(asset.value()->enabled()) << "everything starts disabled";
  InputActionMap& touch = *asset.value()->find_action_map("Touch").value();
  EXPECT_EQ(touch.id(), "529f03b6-5695-49f0-9e97-64b3ce68ad39");
  EXPECT_EQ(touch.bindings().size(), 3u);
  const InputAction& press = *touch.find_action("TouchPress").value();
  EXPECT_EQ(press.type(), InputActionType::button);
  ASSERT_TRUE(press.press_interaction());
  EXPECT_EQ(press.press_interaction()->behavior, PressBehavior::press_and_release);
  // ASSERT guards the controls()[0] below. One binding gives one resolved control.
  ASSERT_EQ(press.controls().size(), 1u);
  EXPECT_EQ(press.controls()[0]->path(), "<Touchscreen>/primaryTouch/press");
  // primaryTouch is a control in its own right, of type touch, as well as the parent of press and
  // position in the path.
  EXPECT_EQ(touch.find_action("TouchInput").value()->controls()[0]->type(), ControlType::touch);
  EXPECT_EQ(touch.find_action("TouchPosition").value()->controls()[0]->type(),
            ControlType::vector2);
}

// Map and action lookups compare case, so "touch" does not find "Touch". Each error names the
// object searched as well as the name that was not found.
TEST(InputActionAsset, MissingMapsAndActionsAreReportedByName) {
  InputSystem input;
  auto asset = InputActionAsset::from_json(input, test::player_input_text(1));
  ASSERT_TRUE(asset) << asset.error();
  auto map = asset.value()->find_action_map("touch");
  ASSERT_FALSE(map) << "names match exactly";
  EXPECT_EQ(map.error(), "action asset 'PlayerInput 1' has no action map 'touch'");
  auto action = asset.value()->find_action_map("Touch").value()->find_action("TouchRelease");
  ASSERT_FALSE(action);
  EXPECT_EQ(action.error(), "action map 'Touch' has no action 'TouchRelease'");
}

// Binding paths ignore case, unlike map and action names: "<Keyboard>/R" and "<Keyboard>/r" both
// resolve.
TEST(InputActionAsset, BindingPathsResolveToTheSystemsControls) {
  InputSystem input;
  for (const char* path :
       {"<Touchscreen>/primaryTouch/position", "<touchscreen>/PRIMARYTOUCH/Press", "<Keyboard>/r",
        "<Keyboard>/R", "<Keyboard>/space"}) {
    SCOPED_TRACE(path);
    auto asset = InputActionAsset::from_json(input, asset_binding(path));
    ASSERT_TRUE(asset) << asset.error();
    // Compares pointers: the action must refer to the system's own control object, not to a copy
    // with the same path.
    EXPECT_EQ(asset.value()->map(0).action(0).controls()[0], input.find_control(path));
  }
}

// The rows with an empty expected type fail at the lookup: a name cut short is not matched by
// prefix, and a device without angle brackets is not found. The others name controls that exist
// but have a different type from the one the action expects.
TEST(InputActionAsset, BindingsThatReachNoFittingControlAreErrorsNamingThem) {
  struct Case {
    const char* path;
    const char* expected;
    const char* message;
  };
  const Case cases[] = {
      {"<Touchscreen>/primaryTouch/pres", "",
       "action asset 'A': map 'Play': binding 0 '<Touchscreen>/primaryTouch/pres': no such "
       "control"},
      {"<Mouse>/position", "", "binding 0 '<Mouse>/position': no such control"},
      {"<Keyboard>/f13", "", "binding 0 '<Keyboard>/f13': no such control"},
      {"Touchscreen/primaryTouch", "", "binding 0 'Touchscreen/primaryTouch': no such control"},
      {"<Touchscreen>/primaryTouch/press", "Vector2",
       "binding 0 '<Touchscreen>/primaryTouch/press': the control is a Button; action 'Act' "
       "expects \"Vector2\""},
      {"<Touchscreen>/primaryTouch", "Button",
       "binding 0 '<Touchscreen>/primaryTouch': the control is a Touch; action 'Act' expects "
       "\"Button\""},
      {"<Gamepad>/leftStick", "Button",
       "binding 0 '<Gamepad>/leftStick': the control is a Vector2; action 'Act' expects "
       "\"Button\""},
  };
  InputSystem input;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto asset = InputActionAsset::from_json(input, asset_binding(c.path, c.expected));
    ASSERT_FALSE(asset);
    // Only the first row spells out the asset and map; a substring match lets the others begin at
    // the binding.
    EXPECT_THAT(asset.error(), HasSubstr(c.message));
  }
}

// Both maps bind the same key, so a phase from X would show that a press had leaked into the
// disabled map.
TEST(InputActionAsset, MapsEnableAndDisableOnTheirOwn) {
  InputSystem input;
  auto asset = InputActionAsset::from_json(input, R"({"name": "Two", "maps": [
      {"name": "A", "actions": [{"name": "X", "type": "Button"}],
       "bindings": [{"path": "<Keyboard>/e", "action": "X"}]},
      {"name": "B", "actions": [{"name": "Y", "type": "Button"}],
       "bindings": [{"path": "<Keyboard>/e", "action": "Y"}]}]})");
  ASSERT_TRUE(asset) << asset.error();
  InputActionMap& a = *asset.value()->find_action_map("A").value();
  InputActionMap& b = *asset.value()->find_action_map("B").value();
  test::PhaseRecorder recorder;
  recorder.watch(a.action(0));
  recorder.watch(b.action(0));
  b.enable();
  // One enabled map is enough for the asset to count as enabled.
  EXPECT_TRUE(asset.value()->enabled());
  EXPECT_FALSE(a.enabled());
  input.key_down(Key::e);
  input.update();
  EXPECT_THAT(recorder.take(), ::testing::ElementsAre("Y started", "Y performed"));
  asset.value()->disable();
  // No update() comes between disable() and this check: the key is still down, and disabling an
  // action in progress cancels it at once.
  EXPECT_THAT(recorder.take(), ::testing::ElementsAre("Y canceled"));
  EXPECT_FALSE(asset.value()->enabled());
}

TEST(InputActionAsset, FromFileNamesTheFileInEveryError) {
  InputSystem input;
  test::TempDir dir;
  auto missing = InputActionAsset::from_file(input, dir / "none.inputactions");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("none.inputactions: cannot open the action asset file"));

  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // from_file opens the same path.
  std::ofstream(dir / "broken.inputactions") << R"({"name": "B", "maps": 3})";
  auto broken = InputActionAsset::from_file(input, dir / "broken.inputactions");
  ASSERT_FALSE(broken);
  // A parse error keeps its own wording and gets the file name in front, so it tells both which
  // file and which field.
  EXPECT_THAT(broken.error(), HasSubstr("broken.inputactions: action asset 'B': field \"maps\" "
                                        "must be an array, not number"));

  auto shipped =
      InputActionAsset::from_file(input, test::content_dir() / "input/PlayerInput1.inputactions");
  ASSERT_TRUE(shipped) << shipped.error();
  EXPECT_EQ(shipped.value()->name(), "PlayerInput 1");
}

// The asset is moved out of the inner block, and the input system dies at the block's end while
// the asset is still enabled. From then on the asset must report itself disabled, and enable()
// must have no effect.
TEST(InputActionAsset, AnAssetOutlivingItsSystemDoesNothing) {
  std::unique_ptr<InputActionAsset> asset;
  {
    InputSystem input;
    auto built = InputActionAsset::from_json(input, test::player_input_text(1));
    ASSERT_TRUE(built) << built.error();
    asset = std::move(built.value());
    asset->enable();
  }
  EXPECT_FALSE(asset->enabled());
  asset->enable();
  EXPECT_FALSE(asset->enabled());
}

// Both assets listen to the same key. The handler of the first resets doomed while the key press
// is still being delivered, so the system must cope with losing a listener halfway through.
TEST(InputActionAsset, DestroyingAnAssetInsideAnotherAssetsCallbackIsSafe) {
  InputSystem input;
  auto first = InputActionAsset::from_json(input, asset_binding("<Keyboard>/e"));
  auto second = InputActionAsset::from_json(input, asset_binding("<Keyboard>/e"));
  ASSERT_TRUE(first && second);
  std::unique_ptr<InputActionAsset> doomed = std::move(second.value());
  int doomed_calls = 0;
  // Captures the unique_ptr by reference, so reset() destroys the second asset and leaves doomed
  // null for the check at the end.
  first.value()->map(0).action(0).performed().add([&doomed](const auto&) { doomed.reset(); });
  doomed->map(0).action(0).performed().add([&doomed_calls](const auto&) { ++doomed_calls; });
  // The first asset is enabled before doomed, and the test relies on its handler running first; in
  // the other order doomed_calls would be 1.
  first.value()->enable();
  doomed->enable();
  input.key_down(Key::e);
  input.update();
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(doomed_calls, 0);
}

}  // namespace
}  // namespace sk
