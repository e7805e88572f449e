// The window's own habits, as a player meets them: F11 fills the screen and gives it back, the
// window opens next time as it was left, F12 keeps a picture of the frame and says where, and
// the menu's "Rate us" opens the page with the desktop's own opener.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "common/set_environment.h"
#include "common/stand_in_opener.h"
#include "desktop/window/window_player.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

class WindowHabits : public WindowPlayer {
 protected:
  glm::ivec2 window_size() const override { return {800, 600}; }

  static glm::ivec2 screen_size() {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.w, bounds.h};
  }
  glm::ivec2 window_points() { return app().window().size(); }
  /// Closes the window as the player does and starts the game again.
  void start_again(bool size_given) {
    push_close();
    frames(1);
    app_.reset();
    desktop::DesktopOptions options = start_options();
    options.size_given = size_given;
    std::string error;
    app_ = desktop::DesktopApp::start(options, error);
    ASSERT_NE(app_, nullptr) << error;
    frames(3);
  }
  void push_close() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(app_->window().sdl());
    SDL_PushEvent(&e);
  }
  std::string screen_messages() {
    for (const desktop::DrawnPart& part : app().drawn_layout())
      if (part.label == "screen messages") return part.text;
    return {};
  }
};

TEST_F(WindowHabits, F11FillsTheScreenAndGivesTheWindowBack) {
  frames(3);
  ASSERT_EQ(window_points(), glm::ivec2(800, 600));
  // No picture here: a virtual screen without a window manager leaves the window as it was.
  tap_key(SDL_SCANCODE_F11);
  run(0.5);
  EXPECT_TRUE(app().window().fullscreen());
  EXPECT_EQ(window_points(), screen_size());
  EXPECT_EQ(glm::ivec2(screen()), app().window().drawable_size()) << "the game draws it all";

  tap_key(SDL_SCANCODE_F11);
  run(0.5);
  EXPECT_FALSE(app().window().fullscreen());
  EXPECT_EQ(window_points(), glm::ivec2(800, 600));
}

TEST_F(WindowHabits, TheWindowOpensAsItWasLeftUnlessASizeIsGiven) {
  frames(3);
  // The player drags the window's edge and moves it.
  SDL_SetWindowSize(app().window().sdl(), 900, 500);
  SDL_SetWindowPosition(app().window().sdl(), 60, 40);
  frames(5);
  const glm::ivec2 left_at = app().window().position();
  start_again(false);
  EXPECT_EQ(window_points(), glm::ivec2(900, 500));
  EXPECT_EQ(app().window().position(), left_at);
  EXPECT_FALSE(app().window().fullscreen());

  tap_key(SDL_SCANCODE_F11);
  start_again(false);
  EXPECT_TRUE(app().window().fullscreen()) << "full screen is remembered too";
  tap_key(SDL_SCANCODE_F11);
  run(0.5);
  EXPECT_EQ(window_points(), glm::ivec2(900, 500)) << "and the window under it";

  start_again(true);
  EXPECT_EQ(window_points(), glm::ivec2(800, 600)) << "--size wins";
}

TEST_F(WindowHabits, F12KeepsTheFrameAsDrawnUnderANewNameAndSaysWhere) {
  TempDir pictures;
  const SetEnvironment data_home("XDG_DATA_HOME", pictures.path().string());
  ASSERT_TRUE(world().scenes().load("MainMenu").ok());
  ASSERT_TRUE(run_until([&] { return shown("Canvas/MainMenuPanel/Play"); }, 20.0));
  tap_key(SDL_SCANCODE_F12);
  tap_key(SDL_SCANCODE_F12);
  shot("f12-screenshot-message");

  const fs::path folder = pictures / "storekeeper" / "screenshots";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 2u) << "a second picture never replaces the first";
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(file.filename().string().rfind("storekeeper-20", 0), 0u);
    EXPECT_EQ(file.extension(), ".png");
    // A PNG of the frame's size: the signature, then the header's width and height.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    const auto be32 = [&](std::size_t at) {
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
      return static_cast<int>(value);
    };
    EXPECT_EQ(be32(16), app().window().drawable_size().x);
    EXPECT_EQ(be32(20), app().window().drawable_size().y);
  }
  // The message names the last picture taken and its folder.
  const std::string said = screen_messages();
  EXPECT_NE(said.find("Screenshot saved as storekeeper-20"), std::string::npos) << said;
  EXPECT_NE(said.find("\nin " + folder.string()), std::string::npos) << said;
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const fs::path& file) {
    return said.find(file.filename().string()) != std::string::npos;
  })) << said;
}

TEST_F(WindowHabits, RateUsOpensTheGamesPageWithTheDesktopsOpener) {
  StandInOpener opener;
  ASSERT_TRUE(world().scenes().load("MainMenu").ok());
  ASSERT_TRUE(run_until([&] { return shown("Canvas/MainMenuPanel/RateUs"); }, 20.0));
  ASSERT_TRUE(click_button("Canvas/MainMenuPanel/RateUs"));
  frames(2);
  const auto noted = opener.noted();
  ASSERT_TRUE(noted.has_value()) << "no page was opened";
  ASSERT_FALSE(noted->empty());
  EXPECT_EQ(noted->front(), "https://play.google.com/store/apps/details?id=com.storekeeper.game");
  EXPECT_TRUE(opener.release());
}

}  // namespace
}  // namespace sk::test
