// The desktop's options, as a player finds them: beside the menu's settings and the pause
// panel, covering neither, every control big enough for a finger, and F1 anywhere.
#include "desktop/window/window_player.h"
#include "platform/runtime/ui/rect_transform.h"

namespace sk::test {
namespace {

using Area = desktop::SettingsPanel::Area;

// Opens the options panel by three routes and checks it at the first two: beside the menu's
// settings, beside the pause panel, and by F1 while the shop runs. The helpers bring a scene
// rectangle into the panel's own coordinates, then test overlap, screen bounds and control size.
// Each stage starts from the state the one before it left, so their order matters.
class WindowOptions : public WindowPlayer {
 protected:
  // Scales with the screen's height but stays at 1 below 720: at 1080 it is 1.5, which makes 48 dp
  // 72 pixels.
  float dp() { return std::max(1.0f, screen().y / 720.0f); }
  // The game panel's rectangle in the window's pixels from the top left, as the panel sees it.
  Area game_rect(const std::string& path) {
    // y is flipped, so the upper edge becomes the smaller value: on a 720 screen, 500..700 from
    // the bottom turns into 20..220 from the top. The path must exist, as find() gives null
    // otherwise.
    const ScreenRect r = screen_rect_of(*find(path), screen());
    return {r.min.x, screen().y - r.max.y, r.max.x, screen().y - r.min.y};
  }
  void expect_fit_for_fingers(const std::string& beside) {
    const desktop::SettingsPanel& panel = app().settings_panel();
    ASSERT_TRUE(panel.shown());
    EXPECT_FALSE(panel.area().overlaps(game_rect(beside))) << "the options cover " << beside;
    EXPECT_LE(panel.area().x1, screen().x);
    EXPECT_LE(panel.area().y1, screen().y);
    const auto& controls = panel.controls();
    ASSERT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      SCOPED_TRACE(controls[i].name);
      // Half a pixel of slack absorbs rounding.
      EXPECT_GE(controls[i].area.height(), 48.0f * dp() - 0.5f);
      EXPECT_GE(controls[i].area.width(), 48.0f * dp() - 0.5f);
      // Starting at i + 1 compares each pair once and no control with itself.
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i].area.overlaps(controls[j].area)) << controls[j].name;
    }
  }
};

TEST_F(WindowOptions, ShowBesideTheMenusSettingsAndThePausePanelAndOpenWithF1) {
  ASSERT_TRUE(world().scenes().load("MainMenu").ok());
  ASSERT_TRUE(run_until([&] { return shown("Canvas/MainMenuPanel/Settings"); }, 20.0));
  EXPECT_FALSE(app().settings_panel().shown()) << "no options over the menu until asked";
  ASSERT_TRUE(click_button("Canvas/MainMenuPanel/Settings"));
  frames(2);
  shot("options-beside-menu-settings");
  expect_fit_for_fingers("Canvas/SettingPanel");

  ASSERT_TRUE(world().scenes().load("GamePlay").ok());
  run(0.5);
  EXPECT_FALSE(app().settings_panel().shown()) << "none in the thumb's way while walking";
  ASSERT_TRUE(click_button("HUD/Pause"));
  frames(2);
  shot("options-beside-pause");
  expect_fit_for_fingers("HUD/PausePanel");

  ASSERT_TRUE(click_button("HUD/PausePanel/Resume"));
  frames(2);
  EXPECT_FALSE(app().settings_panel().shown());
  tap_key(SDL_SCANCODE_F1);
  EXPECT_TRUE(app().settings_panel().shown());
  const auto& controls = app().settings_panel().controls();
  ASSERT_EQ(controls.back().name, "Close");
  // A copy, since click_at runs frames while it uses the place.
  const Area close = controls.back().area;
  // Flipped back, because click_at counts from the bottom.
  click_at({(close.x0 + close.x1) * 0.5f, screen().y - (close.y0 + close.y1) * 0.5f});
  frames(1);
  EXPECT_FALSE(app().settings_panel().shown());
}

}  // namespace
}  // namespace sk::test
