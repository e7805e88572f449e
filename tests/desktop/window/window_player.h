#pragma once
// A player at the real window: SDL events in (mouse clicks and drags where the screen shows
// things, keys), pictures out. It reads the scene to decide where to walk and what to click,
// never to change it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/desktop_app.h"
#include "common/temp_dir.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/world.h"

namespace sk::test {

/// The mean colour of a part of a picture, 0..255 per channel, and how much it varies.
struct RegionStats {
  double r = 0, g = 0, b = 0;
  double spread = 0;  // mean distance of the pixels from the mean colour
  double distance_to(const RegionStats& o) const {
    return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
  }
};

class WindowPlayer : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  /// Opens the window without a scene; `open_scene` loads one.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    app_ = desktop::DesktopApp::start(start_options(), error);
    ASSERT_NE(app_, nullptr) << error;
  }
  /// The window's start as the fixture makes it, for a test that starts it again.
  desktop::DesktopOptions start_options() const {
    desktop::DesktopOptions options;
    options.session.data_dir = (data_ / "data").string();
    options.config_dir = (data_ / "config").string();
    options.first_scene = "Splash";
    options.window.vsync = false;
    options.window.width = window_size().x;
    options.window.height = window_size().y;
    options.sound = true;
    return options;
  }
  void TearDown() override { app_.reset(); }
  /// The window's size in pixels, for a test that plays at another.
  virtual glm::ivec2 window_size() const { return {1280, 720}; }

  World& world() { return app_->world(); }
  desktop::DesktopApp& app() { return *app_; }
  glm::vec2 screen() { return Screen::of(world()).size; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->frame(kFrame);
  }
  void run(double seconds) { frames(static_cast<int>(std::ceil(seconds / kFrame))); }
  bool run_until(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      app_->frame(kFrame);
    }
    return done();
  }

  // ---- Events, as SDL delivers them --------------------------------------------------------
  /// SDL's window coordinates of a game pixel (counted from the bottom left).
  SDL_Point window_point(glm::vec2 pixel) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app_->window().sdl(), &w, &h);
    const glm::vec2 s = screen();
    return {static_cast<int>(pixel.x * static_cast<float>(w) / s.x),
            static_cast<int>((s.y - pixel.y) * static_cast<float>(h) / s.y)};
  }
  void push_mouse_button(glm::vec2 pixel, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(app_->window().sdl());
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    const SDL_Point p = window_point(pixel);
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
  }
  void push_mouse_motion(glm::vec2 pixel, glm::ivec2 rel, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(app_->window().sdl());
    const SDL_Point p = window_point(pixel);
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.xrel = rel.x;
    e.motion.yrel = rel.y;
    e.motion.state = state;
    SDL_PushEvent(&e);
  }
  void push_key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(app_->window().sdl());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
  }
  /// A click: the mouse goes down and up at `pixel`, a frame apart.
  void click_at(glm::vec2 pixel) {
    // The pointer itself goes there too: the desktop's own panels ask SDL where it is.
    const SDL_Point p = window_point(pixel);
    SDL_WarpMouseInWindow(app_->window().sdl(), p.x, p.y);
    push_mouse_motion(pixel, {0, 0}, 0);
    push_mouse_button(pixel, true);
    frames(1);
    push_mouse_button(pixel, false);
    frames(2);
  }
  /// A key pressed for a couple of frames.
  void tap_key(SDL_Scancode code) {
    push_key(code, true);
    frames(3);
    push_key(code, false);
    frames(3);
  }
  /// Turns the view with the right mouse button held: `dx` to the right, `dy` up, in pixels.
  void look_by(int dx, int dy) {
    const glm::vec2 middle = screen() * 0.5f;
    push_mouse_button(middle, true, SDL_BUTTON_RIGHT);
    push_mouse_motion(middle, {dx, -dy}, SDL_BUTTON_RMASK);
    frames(2);
    push_mouse_button(middle, false, SDL_BUTTON_RIGHT);
    frames(1);
  }

  /// Starts from the data folder `fixture` under fixtures/saves, as a played run left it; called
  /// before the window opens.
  void copy_saves(const char* fixture) {
    std::filesystem::copy(std::filesystem::path(SK_TEST_FIXTURES_DIR) / "saves" / fixture,
                          data_ / "data", std::filesystem::copy_options::recursive);
  }
  /// From the splash through the menu's play button and its choice of the grocery, until the
  /// grocery runs.
  void menu_into_the_grocery() {
    ASSERT_TRUE(run_until([&] { return world().scenes().active().name == "MainMenu"; }, 30.0));
    run(0.5);
    ASSERT_TRUE(click_button("Canvas/MainMenuPanel/Play"));
    ASSERT_TRUE(click_button("Canvas/ModeSelectionPanel/Grocery"));
    ASSERT_TRUE(run_until([&] { return world().scenes().active().name == "GamePlay"; }, 60.0));
  }

  // ---- The scene, read ---------------------------------------------------------------------
  GameObject* find(const std::string& path) {
    ObjectRef o = world().find(path);
    return o ? o.get() : nullptr;
  }
  bool shown(const std::string& path) {
    GameObject* o = find(path);
    return o != nullptr && o->active_in_hierarchy();
  }
  /// Clicks the button at `path` in the middle of where the screen shows it.
  bool click_button(const std::string& path) {
    GameObject* o = find(path);
    if (o == nullptr || !o->active_in_hierarchy()) return false;
    click_at(touch_router_of(world()).rect_of(*o).centre());
    return true;
  }
  static glm::vec3 centre(const GameObject& object) {
    const auto* collider = object.get_component<Collider>();
    const glm::vec3 offset = collider != nullptr ? collider->center : glm::vec3(0.0f);
    return object.position() + object.rotation() * (offset * object.world_transform().scale);
  }

  // ---- Pictures ----------------------------------------------------------------------------
  /// Draws the current frame and keeps it: under the screenshot folder when one is set.
  void shot(const std::string& name) {
    app_->draw();
    glm::ivec2 size;
    picture_ = app_->window().read_pixels(size);
    picture_size_ = size;
    const char* dir = std::getenv("STOREKEEPER_SCREENSHOT_DIR");
    const std::filesystem::path folder =
        dir != nullptr && *dir != '\0' ? std::filesystem::path(dir) : data_.path();
    // A name may hold a folder of its own ("days/report").
    const std::filesystem::path file = folder / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(app_->screenshot(file));
  }
  /// Statistics of the last shot's rectangle (fractions of the screen, from the bottom left).
  RegionStats region(glm::vec2 min, glm::vec2 max) const {
    RegionStats s;
    const glm::vec2 size(picture_size_);
    const int x0 = static_cast<int>(min.x * size.x), x1 = static_cast<int>(max.x * size.x);
    const int y0 = static_cast<int>((1.0f - max.y) * size.y),
              y1 = static_cast<int>((1.0f - min.y) * size.y);
    double n = 0;
    std::vector<glm::vec3> px;
    for (int y = std::max(0, y0); y < std::min(picture_size_.y, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(picture_size_.x, x1); ++x) {
        const std::uint8_t* p = &picture_[static_cast<std::size_t>((y * picture_size_.x + x) * 4)];
        px.emplace_back(p[0], p[1], p[2]);
        s.r += p[0];
        s.g += p[1];
        s.b += p[2];
        ++n;
      }
    if (n == 0) return s;
    s.r /= n;
    s.g /= n;
    s.b /= n;
    for (const glm::vec3& c : px) s.spread += glm::distance(c, glm::vec3(s.r, s.g, s.b));
    s.spread /= n;
    return s;
  }

  TempDir data_;
  std::unique_ptr<desktop::DesktopApp> app_;
  std::vector<std::uint8_t> picture_;
  glm::ivec2 picture_size_{0};
};

}  // namespace sk::test
