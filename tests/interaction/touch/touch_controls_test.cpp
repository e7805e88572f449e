// The touch input's action asset and the on-screen key buttons, when their data is wrong.
#include <gtest/gtest.h>

#include "common/content_dir.h"
#include "game/game_components.h"
#include "interaction/on_screen_button.h"
#include "interaction/touch_input.h"
#include "platform/controls/input_service.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

// The asset ships with the game: a damaged one is an install fault, which stops the start (the
// front end reads it from the world); the component itself never crashes for it.
TEST(TouchControls, ADamagedActionAssetIsAnInstallFaultNamingTheFileAndChangesNothing) {
  // The JSON breaks off after the colon, so the file is found but cannot be parsed.
  const TempDirContent content({{"input/PlayerInput1.inputactions", "{ \"name\": "}});
  World world;
  register_game_components(world.registry());
  // The root has to be set before the component is added, because the log line and the fault are
  // expected straight after add_component, with no tick between.
  world.scenes().set_content_root(content.root());
  LogCapture log;
  auto& touch = world.create_object("TouchInput").add_component<TouchInputT<Mode::grocery>>();
  EXPECT_TRUE(log.contains("GroceryTouchInput on 'TouchInput': no touch input"));
  EXPECT_EQ(touch.touch_controls(), nullptr);
  ASSERT_TRUE(world.content_fault());
  EXPECT_NE(
      world.content_fault()->find((content.root() / "input/PlayerInput1.inputactions").string()),
      std::string::npos)
      << *world.content_fault();

  // A finger goes down and one frame passes, so the component meets real input while it has no
  // actions.
  input_of(world).touch_began(0, {100, 100});
  world.tick(1.0 / 60.0);
  EXPECT_EQ(touch.touch_controls(), nullptr) << "a touch without actions changes nothing";
  EXPECT_TRUE(touch.game_object().active_self());
}

TEST(TouchControls, AButtonRaisesTheKeyItsPathNamesAndABadPathAddsNothing) {
  struct Case {
    const char* path;
    bool added;
  };
  // One good path, one naming another device, and one with the right device but no key after the
  // slash.
  const Case cases[] = {
      {"<Keyboard>/e", true}, {"<Mouse>/leftButton", false}, {"<Keyboard>/", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    World world;
    register_game_components(world.registry());
    GameObject& object = world.create_object("PickUp");
    // The object stays inactive until control_path is set, since the path is read on activation;
    // activating it first would test the path the component starts with.
    object.set_active(false);
    object.add_component<OnScreenButton>().control_path = c.path;
    LogCapture log;
    object.set_active(true);
    InputSystem& input = input_of(world);
    EXPECT_EQ(input.on_screen().find_button("PickUp").has_value(), c.added);
    EXPECT_EQ(log.contains("control_path"), !c.added);
    if (!c.added) continue;
    // The press shows as a key going down only once a tick has run, so the key is read after the
    // frame.
    ASSERT_TRUE(input.on_screen_button_down("PickUp").ok());
    world.tick(1.0 / 60.0);
    EXPECT_TRUE(input.on_screen().went_down(Key::e));
  }
}

TEST(TouchControls, AButtonAddedAgainWhenItsSceneReopensKeepsTheFirstOne) {
  World world;
  register_game_components(world.registry());
  LogCapture log;
  for (int opened = 0; opened < 2; ++opened) {
    // Nothing removes the first object, so on the second pass two objects named Throw ask for a
    // button under the same name. One button must remain, and the repeat must log nothing.
    GameObject& object = world.create_object("Throw");
    object.set_active(false);
    object.add_component<OnScreenButton>().control_path = "<Keyboard>/t";
    object.set_active(true);
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(input_of(world).on_screen().button_count(), 1u);
}

}  // namespace
}  // namespace sk::test
