// The headless runner: starts the app at its splash, goes on to the chosen shop once the menu
// comes, plays it without a window and prints the HUD. A full-screen ad is closed as a player
// closes it: as soon as its close button shows.
//   storekeeper-headless --mode grocery|electronics [--data-dir DIR] [--seconds S] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/headless/hud_report.h"
#include "core/game_session.h"
#include "platform/services/log.h"
#include "scenes/scene_names.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The splash hands over to the menu after its eight seconds; far more is a broken start.
constexpr double kLongestStart = 60.0;

/// One frame, with the player's tap on the close button of an ad that offers it.
void frame(sk::GameSession& session) {
  session.world().tick(kFrame);
  if (session.ads().can_close()) session.ads().close();
}

struct Options {
  sk::Mode mode = sk::Mode::grocery;
  sk::SessionOptions session;
  double seconds = 1.0;
};

void usage() {
  std::fprintf(stderr,
               "usage: storekeeper-headless --mode grocery|electronics [--data-dir DIR] "
               "[--content-dir DIR] [--seconds S] [--seed N]\n");
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--mode") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v == "grocery") {
        options.mode = sk::Mode::grocery;
      } else if (*v == "electronics") {
        options.mode = sk::Mode::electronics;
      } else {
        std::fprintf(stderr, "unknown mode '%s' (grocery or electronics)\n", v->c_str());
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      options.session.data_dir = *v;
    } else if (arg == "--content-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      options.session.content_dir = *v;
    } else if (arg == "--seconds") {
      auto v = value();
      if (!v) return std::nullopt;
      char* end = nullptr;
      options.seconds = std::strtod(v->c_str(), &end);
      if (end == v->c_str() || *end != '\0' || options.seconds < 0 || options.seconds > 86400) {
        std::fprintf(stderr, "--seconds takes a number of seconds from 0 to 86400\n");
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      char* end = nullptr;
      options.session.seed = std::strtoull(v->c_str(), &end, 10);
      if (end == v->c_str() || *end != '\0') {
        std::fprintf(stderr, "--seed takes a whole number\n");
        return std::nullopt;
      }
    } else if (arg == "--help" || arg == "-h") {
      usage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown option '%s'\n", argv[i]);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    usage();
    return 2;
  }
  sk::GameSession session(options->session);
  if (!session.open_first_scene()) return 1;
  auto scene = [&session] { return session.world().scenes().active().name; };
  while (scene() != sk::kMainMenuScene && session.world().time() < kLongestStart &&
         !session.world().quit_requested())
    frame(session);
  if (scene() != sk::kMainMenuScene) {
    std::fprintf(stderr, "the splash never handed over to the main menu\n");
    return 1;
  }
  if (!session.open_gameplay(options->mode)) return 1;
  const auto frames = static_cast<long>(options->seconds / kFrame + 0.5);
  for (long i = 0; i < frames && !session.world().quit_requested(); ++i) frame(session);
  std::fputs(sk::hud_report(options->mode).c_str(), stdout);
  return 0;
}
