// The headless runner: plays a gameplay scene without a window and prints the HUD.
//   storekeeper-headless --mode grocery|electronics [--data-dir DIR] [--seconds S] [--seed N]
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/headless/hud_report.h"
#include "core/game_session.h"
#include "platform/services/log.h"

namespace {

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

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one decimal point between digits: no sign, no exponent, no hexadecimal,
// no spaces, no "nan" or "inf".
std::optional<double> plain_seconds(std::string_view text) {
  const auto point = text.find('.');
  if (!all_digits(text.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !all_digits(text.substr(point + 1))) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Digits only, and no more than a 64-bit seed holds: nothing wraps.
std::optional<std::uint64_t> plain_seed(std::string_view text) {
  if (!all_digits(text)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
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
      const auto seconds = plain_seconds(*v);
      if (!seconds || *seconds > 86400) {
        std::fprintf(stderr, "--seconds takes a number of seconds from 0 to 86400, not '%s'\n",
                     v->c_str());
        return std::nullopt;
      }
      options.seconds = *seconds;
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto seed = plain_seed(*v);
      if (!seed) {
        std::fprintf(stderr, "--seed takes a whole number from 0 to %llu, not '%s'\n",
                     static_cast<unsigned long long>(UINT64_MAX), v->c_str());
        return std::nullopt;
      }
      options.session.seed = *seed;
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
  // A shipped file that cannot be read is an install fault: the run stops, naming it.
  auto content_fault = [&session] {
    const auto& fault = session.world().content_fault();
    if (fault) std::fprintf(stderr, "storekeeper-headless: cannot run: %s\n", fault->c_str());
    return fault.has_value();
  };
  if (!session.open_gameplay(options->mode)) {
    content_fault();
    return 1;
  }
  constexpr double kFrame = 1.0 / 60.0;
  const auto frames = static_cast<long>(options->seconds / kFrame + 0.5);
  for (long i = 0; i < frames && !session.world().quit_requested(); ++i) {
    session.world().tick(kFrame);
    if (content_fault()) return 1;
  }
  std::fputs(sk::hud_report(options->mode).c_str(), stdout);
  return 0;
}
