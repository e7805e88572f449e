// The desktop game: a window on the shop, played with touch, mouse, keyboard or gamepad; its
// command line is in window_command_line.cpp (`storekeeper --help`).
// --check-display exits at once: 0 when a window with OpenGL 3.3 can be opened here, 3 when
// not, so scripts can choose between the window and the headless runner.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/desktop/desktop_app.h"
#include "app/desktop/window_command_line.h"
#include "app/installed_content.h"
#include "app/stop_signals.h"
#include "platform/services/log_file.h"

namespace {

// Kept apart from 1, a failed start for another reason, and 2, bad arguments.
constexpr int kNoDisplay = 3;

// Where no window can open, the player is told how to play all the same.
void say_how_to_play_without_a_display() {
  std::fprintf(stderr,
               "storekeeper: to play without a display, run storekeeper-headless: the autopilot "
               "plays the game (see storekeeper-headless --help)\n");
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = sk::desktop::parse_window_options(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  sk::desktop::DesktopOptions& options = parsed.options->options;
  if (parsed.options->check_display) {
    std::string error;
    options.window.hidden = true;
    auto window = sk::desktop::Window::open(options.window, error);
    if (!window) {
      std::fprintf(stderr, "no display: %s\n", error.c_str());
      say_how_to_play_without_a_display();
      return kNoDisplay;
    }
    return 0;
  }
  sk::start_log_file("storekeeper");
  if (!sk::settle_content_dir(options.session, "storekeeper")) return 1;
  sk::catch_stop_signals();
  std::string error;
  auto app = sk::desktop::DesktopApp::start(options, error);
  if (app == nullptr) {
    std::fprintf(stderr, "storekeeper: %s\n", error.c_str());
    if (error.rfind("cannot open a window", 0) == 0 || error.rfind("no OpenGL", 0) == 0 ||
        error.rfind("cannot start SDL", 0) == 0) {
      say_how_to_play_without_a_display();
      return kNoDisplay;
    }
    return 1;
  }
  const int played = app->run();
  if (const int signal = sk::stop_signal(); signal != 0) return sk::stop_exit_code(signal);
  return played;
}
