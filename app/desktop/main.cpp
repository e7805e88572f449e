// The desktop game: a window on the shop, played with touch, mouse, keyboard or gamepad.
//   storekeeper [--data-dir DIR] [--content-dir DIR] [--config-dir DIR] [--scene NAME]
//               [--seed N] [--size WxH] [--mute] [--record FILE] [--check-display]
// --check-display exits at once: 0 when a window with OpenGL 3.3 can be opened here, 3 when
// not, so scripts can choose between the window and the headless runner.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "app/desktop/desktop_app.h"
#include "app/installed_content.h"
#include "app/plain_numbers.h"
#include "app/record_place.h"
#include "app/stop_signals.h"

namespace {

constexpr int kNoDisplay = 3;

void usage() {
  std::fprintf(
      stderr,
      "usage: storekeeper [--data-dir DIR] [--content-dir DIR] [--config-dir DIR] "
      "[--scene NAME] [--seed N] [--size WxH] [--mute] [--record FILE] [--check-display]\n");
}

}  // namespace

int main(int argc, char** argv) {
  sk::desktop::DesktopOptions options;
  bool check_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--check-display") {
      check_only = true;
    } else if (arg == "--mute") {
      options.sound = false;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (arg == "--data-dir" || arg == "--content-dir" || arg == "--config-dir" ||
               arg == "--scene" || arg == "--seed" || arg == "--size" || arg == "--record") {
      v = value();
      if (!v) return 2;
      if (arg == "--data-dir") options.session.data_dir = *v;
      if (arg == "--content-dir") options.session.content_dir = *v;
      if (arg == "--config-dir") options.config_dir = *v;
      if (arg == "--scene") options.first_scene = *v;
      if (arg == "--record") {
        if (const std::string refused = sk::record_place_problem(*v); !refused.empty()) {
          std::fprintf(stderr, "--record cannot write there: %s\n", refused.c_str());
          return 2;
        }
        options.record = *v;
      }
      if (arg == "--seed") {
        const auto seed = sk::plain_whole<std::uint64_t>(*v);
        if (!seed) {
          std::fprintf(stderr, "--seed takes a whole number from 0 to %llu, not '%s'\n",
                       static_cast<unsigned long long>(UINT64_MAX), v->c_str());
          return 2;
        }
        options.session.seed = *seed;
      }
      if (arg == "--size" &&
          std::sscanf(v->c_str(), "%dx%d", &options.window.width, &options.window.height) != 2) {
        std::fprintf(stderr, "--size takes WIDTHxHEIGHT\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "unknown option '%s'\n", argv[i]);
      usage();
      return 2;
    }
  }
  if (options.window.width < 320 || options.window.height < 240 || options.window.width > 8192 ||
      options.window.height > 8192) {
    std::fprintf(stderr, "--size must be from 320x240 to 8192x8192\n");
    return 2;
  }
  if (check_only) {
    std::string error;
    options.window.hidden = true;
    auto window = sk::desktop::Window::open(options.window, error);
    if (!window) {
      std::fprintf(stderr, "no display: %s\n", error.c_str());
      return kNoDisplay;
    }
    return 0;
  }
  if (!sk::settle_content_dir(options.session, "storekeeper")) return 1;
  sk::catch_stop_signals();
  std::string error;
  auto app = sk::desktop::DesktopApp::start(options, error);
  if (app == nullptr) {
    std::fprintf(stderr, "storekeeper: %s\n", error.c_str());
    return error.rfind("cannot open a window", 0) == 0 || error.rfind("no OpenGL", 0) == 0 ||
                   error.rfind("cannot start SDL", 0) == 0
               ? kNoDisplay
               : 1;
  }
  return app->run();
}
