// The window's inputs other than the mouse and keys: fingers on the touch screen walk with the
// stick and look with a swipe, the gamepad walks, looks and pauses, and the left-handed layout
// swaps the halves. Also the other shop's picture.
#include "core/gameplay_manager.h"
#include "desktop/window/shown_ad.h"
#include "desktop/window/window_player.h"
#include "interaction/player_rig.h"
#include "platform/actors/first_person_controller.h"

namespace sk::test {
namespace {

using Manager = GameplayManager<Mode::grocery>;

class WindowInputs : public WindowPlayer {
 protected:
  void open_shop() {
    ASSERT_TRUE(world().scenes().load("GamePlay").ok());
    run(0.5);
  }
  GameObject& walker() { return *rig_of(*Manager::instance).walking_player; }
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
    e.tfinger.y = 1.0f - pixel.y / screen().y;
    SDL_PushEvent(&e);
  }
  void push_axis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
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
  frames(1);
  push_finger(SDL_FINGERMOTION, 7, thumb + glm::vec2(0, screen().y * 0.12f));
  run(0.5);
  push_finger(SDL_FINGERUP, 7, thumb + glm::vec2(0, screen().y * 0.12f));
  frames(2);
  EXPECT_GT(walker().position().z - start.z, 1.5f) << "half a second of a full stick forward";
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
  app().settings_changed();
  const glm::vec3 start = walker().position();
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

TEST_F(WindowInputs, AShownAdCoversTheGameUntilItsCloseButtonIsClicked) {
  open_shop();
  int closes = 0;
  app().set_ad_source(std::make_unique<ShownAd>(closes));
  run(0.2);
  shot("shown_ad");
  // The close button sits at the top right, where the game's pause button is under the ad.
  const float dp = screen().y / 720.0f;
  click_at({screen().x - 16.0f * dp - 70.0f * dp, screen().y - 48.0f * dp});
  EXPECT_EQ(closes, 1) << "the close button closed the ad";
  EXPECT_FALSE(shown("HUD/PausePanel")) << "the click did not reach the game behind the ad";
  click_button("HUD/Pause");
  EXPECT_TRUE(shown("HUD/PausePanel")) << "with the ad gone the game takes clicks again";
}

TEST_F(WindowInputs, TheElectronicsShopIsDrawnInItsOwnColours) {
  ASSERT_TRUE(world().scenes().load("GpHandlerElec").ok());
  run(0.5);
  shot("electronics_shop");
  EXPECT_GT(region({0, 0}, {1, 1}).spread, 5.0);
}

}  // namespace
}  // namespace sk::test
