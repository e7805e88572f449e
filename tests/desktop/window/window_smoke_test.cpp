// The window's inputs other than the mouse and keys: fingers on the touch screen walk with the
// stick and look with a swipe, the gamepad walks, looks and pauses, and the left-handed layout
// swaps the halves. Also the other shop's picture.
#include "core/gameplay_manager.h"
#include "desktop/window/ad_on_screen.h"
#include "desktop/window/window_player.h"
#include "interaction/player_rig.h"
#include "platform/actors/first_person_controller.h"

namespace sk::test {
namespace {

using Manager = GameplayManager<Mode::grocery>;

// Feeds made-up finger and gamepad events into SDL's queue and judges the game by what comes out:
// the walker's position and heading, the panels shown, the drawn text and the picture. A pushed
// event does nothing until frames run, so the tests note a value, push, run some frames and
// compare. Pixels count from the bottom left, as elsewhere in the fixture, and are converted only
// when an event is built. The ad test also checks that input is held back from the game while the
// ad is up and comes through once it is closed.
class WindowInputs : public WindowPlayer {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it. The half second lets the
  // scene run before a test takes its first reading.
  void open_shop() {
    ASSERT_TRUE(world().scenes().load("GamePlay").ok());
    run(0.5);
  }
  // Looked up afresh on each call and dereferences the manager's instance, so the shop has to be
  // loaded first.
  GameObject& walker() { return *rig_of(*Manager::instance).walking_player; }
  // Degrees from +z towards +x, within -180..180. Tests subtract two readings directly, which
  // holds only while the turn does not cross the wrap: 20 degrees on from 170 reads -170.
  float yaw() {
    const glm::vec3 f = forward_of(walker().rotation());
    return glm::degrees(std::atan2(f.x, f.z));
  }
  void push_finger(Uint32 type, SDL_FingerID finger, glm::vec2 pixel) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL's fingers count from the top left as fractions of the window.
    e.tfinger.x = pixel.x / screen().x;
    // A pixel at 0.3 of the height from the bottom becomes 0.7 from the top.
    e.tfinger.y = 1.0f - pixel.y / screen().y;
    SDL_PushEvent(&e);
  }
  void push_axis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Takes -1..1: -1 becomes -32767 and 0.05 becomes 1638. A value beyond 1 would not fit in
    // Sint16.
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    SDL_PushEvent(&e);
  }
  void push_pad_button(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    SDL_PushEvent(&e);
  }
};

TEST_F(WindowInputs, FingersWalkWithTheStickOnTheLeftAndLookWithASwipeOnTheRight) {
  open_shop();
  const glm::vec3 start = walker().position();
  const glm::vec2 thumb(screen().x * 0.2f, screen().y * 0.3f);
  push_finger(SDL_FINGERDOWN, 7, thumb);
  // A frame between touch and drag, so the finger is seen to land before it moves.
  frames(1);
  // The same finger id ties the drag to the touch. On a 720 screen it moves about 86 pixels up.
  push_finger(SDL_FINGERMOTION, 7, thumb + glm::vec2(0, screen().y * 0.12f));
  run(0.5);
  push_finger(SDL_FINGERUP, 7, thumb + glm::vec2(0, screen().y * 0.12f));
  frames(2);
  EXPECT_GT(walker().position().z - start.z, 1.5f) << "half a second of a full stick forward";
  // Read after the lift has had two frames to take effect; from here even the smallest drift fails
  // the exact comparison.
  const glm::vec3 stopped = walker().position();
  frames(5);
  EXPECT_EQ(walker().position(), stopped) << "the stick comes back when the thumb lifts";

  const float before = yaw();
  const glm::vec2 right(screen().x * 0.75f, screen().y * 0.5f);
  push_finger(SDL_FINGERDOWN, 8, right);
  frames(1);
  push_finger(SDL_FINGERMOTION, 8, right + glm::vec2(100, 0));
  frames(2);
  push_finger(SDL_FINGERUP, 8, right + glm::vec2(100, 0));
  frames(2);
  EXPECT_GT(yaw() - before, 10.0f) << "a swipe to the right turns the view right";
}

TEST_F(WindowInputs, TheLeftHandedLayoutSwapsTheHalves) {
  open_shop();
  app().settings().left_handed = true;
  // The changed field is announced before any finger goes down, so the touch starts under the new
  // layout.
  app().settings_changed();
  const glm::vec3 start = walker().position();
  // Mirrors the other test's thumb: 0.8 of the width instead of 0.2, with the same drag and the
  // same distance expected.
  const glm::vec2 thumb(screen().x * 0.8f, screen().y * 0.3f);
  push_finger(SDL_FINGERDOWN, 3, thumb);
  frames(1);
  push_finger(SDL_FINGERMOTION, 3, thumb + glm::vec2(0, screen().y * 0.12f));
  run(0.5);
  push_finger(SDL_FINGERUP, 3, thumb + glm::vec2(0, screen().y * 0.12f));
  frames(2);
  EXPECT_GT(walker().position().z - start.z, 1.5f) << "the right thumb walks";
}

TEST_F(WindowInputs, TheGamepadWalksLooksAndPauses) {
  open_shop();
  const glm::vec3 start = walker().position();
  // An axis event reports a position once, so this single push holds the stick until the next
  // value arrives.
  push_axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed away: forward
  run(0.5);
  push_axis(SDL_CONTROLLER_AXIS_LEFTY, 0.05f);  // at rest, inside the dead zone
  frames(3);
  EXPECT_GT(walker().position().z - start.z, 1.5f);
  const glm::vec3 stopped = walker().position();
  frames(5);
  EXPECT_NEAR(glm::distance(walker().position(), stopped), 0.0f, 1e-4f)
      << "a resting stick stands still";

  const float before = yaw();
  push_axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
  run(0.3);
  // Centred before the yaw is read; otherwise the view would go on turning through the following
  // frames.
  push_axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
  frames(2);
  EXPECT_GT(yaw() - before, 5.0f) << "the right stick turns the view";

  push_pad_button(SDL_CONTROLLER_BUTTON_START, true);
  frames(2);
  push_pad_button(SDL_CONTROLLER_BUTTON_START, false);
  frames(3);
  EXPECT_TRUE(shown("HUD/PausePanel")) << "start pauses, as the pause button does";
  tap_key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(shown("HUD/PausePanel")) << "escape closes the pause panel again";
}

TEST_F(WindowInputs, AFullScreenAdIsDrawnOverTheGameAndItsCloseButtonClosesIt) {
  open_shop();
  LocalAdNetwork& ads = app().session().ads();
  // The lambda lends the helper the fixture's run_until, so it can run this window's frames while
  // it waits.
  ASSERT_TRUE(
      put_up_an_ad(ads, FullScreenAdKind::interstitial,
                   [this](const auto& done, double limit) { return run_until(done, limit); }));
  run(0.2);
  shot("ad_shown");
  // Looks for the words anywhere inside a drawn text, so a phrase matches whatever number follows
  // it.
  auto drawn_text = [&](std::string_view words) {
    for (const auto& part : app().drawn_layout())
      if (part.kind == desktop::DrawnPart::Kind::text && part.text.find(words) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(drawn_text("Ad")) << "the ad names itself";
  EXPECT_TRUE(drawn_text("You can close it in")) << "and says when it can be closed";
  EXPECT_FALSE(drawn_text("$ ")) << "the HUD's cash is under the ad, not over it";
  // The poster's own colour where the shop's floor and the walking stick were.
  EXPECT_LT(region({0.02f, 0.02f}, {0.2f, 0.15f}).distance_to(RegionStats{92, 41, 133, 0}), 12.0)
      << "the ad's picture covers the screen";

  // Under the ad the game takes neither clicks nor keys.
  click_button("HUD/Pause");
  // click_button aims by the scene's rectangle, whether or not something covers it, so only the
  // panel's state tells if the click arrived.
  EXPECT_FALSE(shown("HUD/PausePanel")) << "a click on the pause button's place did not reach it";
  const glm::vec3 before = walker().position();
  push_key(SDL_SCANCODE_W, true);
  run(0.5);
  // Released while the ad is still up, so no held key carries over into the game afterwards.
  push_key(SDL_SCANCODE_W, false);
  frames(2);
  EXPECT_NEAR(glm::distance(walker().position(), before), 0.0f, 1e-4f) << "W walked under the ad";

  // The button is not active at first; this runs up to ten seconds of game time until it is.
  ASSERT_TRUE(run_until([&] { return shown("AdScreen/Ad/Close"); }, 10.0));
  shot("ad_closable");
  // The close button, a finger's width at least, in the top right corner.
  const ScreenRect close = touch_router_of(world()).rect_of(*find("AdScreen/Ad/Close"));
  const float dp = screen().y / 720.0f;
  EXPECT_GE(close.size().x, 48.0f * dp);
  EXPECT_GE(close.size().y, 48.0f * dp);
  // Even the button's lower left corner must lie in the last fifth of both axes: beyond 1024 and
  // 576 at 1280 by 720.
  EXPECT_GT(close.min.x, screen().x * 0.8f);
  EXPECT_GT(close.min.y, screen().y * 0.8f);
  click_at(close.centre());
  EXPECT_FALSE(ads.showing()) << "the close button closed the ad";
  EXPECT_FALSE(shown("AdScreen/Ad"));
  // One click must not both close the ad and press something beneath it.
  EXPECT_FALSE(shown("HUD/PausePanel")) << "the click did not reach the game behind the ad";
  click_button("HUD/Pause");
  // Also shows that the earlier click was aimed well and it was the ad that held it back.
  EXPECT_TRUE(shown("HUD/PausePanel")) << "with the ad gone the game takes clicks again";
}

TEST_F(WindowInputs, TheElectronicsShopIsDrawnInItsOwnColours) {
  ASSERT_TRUE(world().scenes().load("GpHandlerElec").ok());
  run(0.5);
  shot("electronics_shop");
  // Spread is the mean distance from the mean colour, so a picture of one flat colour gives 0 and
  // fails. region() reads the last shot, which must come first.
  EXPECT_GT(region({0, 0}, {1, 1}).spread, 5.0);
}

}  // namespace
}  // namespace sk::test
