#pragma once
// The desktop game: one window over the same world the headless runner plays, in the same
// frame order. Each frame: SDL's events go to the input (touch router, keys, gamepad), the
// world ticks once, then the scene, the UI model and the desktop's own panels are drawn.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/drawn_layout.h"
#include "app/desktop/screen_messages.h"
#include "app/desktop/settings.h"
#include "app/desktop/settings_panel.h"
#include "app/desktop/window.h"
#include "game/game_session.h"
#include "game/session_recording.h"
#include "platform/replay/game_recorder.h"

union SDL_Event;

namespace sk::desktop {

class LookLibrary;
class ModelLibrary;
class SceneRenderer;
class UiPainter;
class InputMapper;
class AudioOutput;

struct DesktopOptions {
  SessionOptions session;
  std::optional<std::string> config_dir;
  std::string first_scene = "Splash";
  WindowDef window;
  /// The size came from the command line: the window's remembered size and place are not used.
  bool size_given = false;
  bool sound = true;
  /// Where the game played goes when the window closes (for the headless runner's replay).
  std::optional<std::filesystem::path> record;
};

class DesktopApp {
 public:
  /// Null with `error` filled when the window, the fonts or the content cannot be had.
  static std::unique_ptr<DesktopApp> start(const DesktopOptions& options, std::string& error);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  /// Plays until the window closes or the game quits; the process's exit code. In the
  /// browser the page's animation frames drive the game and this does not return.
  int run();
  /// One frame whose game time is the wall clock's since the last one.
  bool frame_at_wall_clock();
  /// One frame of `dt` game seconds: the pending SDL events, the world's tick, the drawing.
  /// False once the player closed the window or the game asked to quit.
  bool frame(double dt);
  /// Draws the current state without stepping the game (for a screenshot after a frame).
  void draw();
  /// Writes the last drawn picture as a PNG; false with the reason logged.
  bool screenshot(const std::filesystem::path& file);
  /// The player's screenshot (F12): the frame as drawn, as a new file in the pictures folder,
  /// with a message on the screen saying where it went.
  void save_players_screenshot();
  /// Full screen and back (F11); the choice is remembered for the next start.
  void toggle_fullscreen();

  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  Window& window() { return *window_; }
  Settings& settings() { return settings_; }
  /// The desktop's options panel as last drawn.
  const SettingsPanel& settings_panel() const { return *settings_panel_; }
  /// Applies changed settings (volume, view, look, layout) and writes them.
  void settings_changed();
  /// The message the settings load left for the player, or empty.
  const std::string& settings_message() const { return settings_message_; }
  int last_drawn_parts() const;
  /// The GL draw calls of the last drawn frame: the scene's and the UI's.
  int last_draw_calls() const { return draw_calls_; }
  /// Where the last drawn frame put its texts, controls, labels and panels.
  const DrawnLayout& drawn_layout() const { return drawn_; }

 private:
  DesktopApp() = default;
  void sync_screen();
  void draw_overlays();
  /// Whether a full-screen ad is up: it covers the desktop's own panels too.
  bool ad_up() { return session_->ads().showing().has_value(); }
  /// The window's close, the phone's or the session's end, the move to the background.
  void follow_lifecycle(const SDL_Event& event);
  /// The window's own keys: F1 the options, F11 full screen, F12 a screenshot.
  void follow_window_keys(const SDL_Event& event);
  /// Keeps the window's size and place as the player leaves them, for the next start.
  void remember_window_place();

  std::unique_ptr<GameSession> session_;
  std::optional<Window> window_;
  std::filesystem::path config_dir_;
  Settings settings_;
  std::string settings_message_;
  ScreenMessages messages_;
  std::string kept_aside_shown_;  // the notice of files set aside, as last shown
  int frames_since_save_check_ = 0;
  std::unique_ptr<LookLibrary> looks_;
  std::unique_ptr<ModelLibrary> models_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<SettingsPanel> settings_panel_;
  DrawnLayout drawn_;
  std::optional<std::filesystem::path> record_file_;
  std::optional<GameClock> clock_;
  std::optional<GameRecorder> recorder_;
  std::uint64_t last_counter_ = 0;  // SDL's performance counter at the last frame
  int draw_calls_ = 0;
  bool imgui_ready_ = false;
  bool quit_ = false;
  bool to_background_ = false;      // the day is kept at the end of this frame
  bool screenshot_wanted_ = false;  // taken once this frame is drawn
  WindowPlace windowed_;            // the window's size and place when last not full screen
};

}  // namespace sk::desktop
