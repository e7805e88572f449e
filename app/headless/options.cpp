#include "app/headless/options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sk {
namespace {
std::optional<double> number(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return v;
}
}  // namespace

void print_runner_usage() {
  std::fprintf(stderr,
               "usage: storekeeper-headless [--autopilot | --idle] [--mode grocery|electronics]\n"
               "         [--customers N] [--seconds S] [--seed N] [--data-dir DIR]\n"
               "         [--content-dir DIR] [--quiet]\n"
               "  --autopilot  (the default) play from the splash through both shops, N customers\n"
               "               each (100), or only --mode's; prints a summary and writes a chart\n"
               "  --idle       open --mode's shop (grocery), tick it S seconds, print the HUD\n");
}

std::optional<RunnerOptions> parse_runner_options(int argc, const char* const* argv) {
  RunnerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--autopilot") {
      options.job = RunnerOptions::Job::autopilot;
    } else if (arg == "--idle") {
      options.job = RunnerOptions::Job::idle;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--mode") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v == "grocery") {
        options.mode = Mode::grocery;
      } else if (*v == "electronics") {
        options.mode = Mode::electronics;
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
      const std::optional<double> s = number(*v);
      if (!s || *s < 0 || *s > 86400) {
        std::fprintf(stderr, "--seconds takes a number of seconds from 0 to 86400\n");
        return std::nullopt;
      }
      options.seconds = *s;
    } else if (arg == "--customers") {
      auto v = value();
      if (!v) return std::nullopt;
      const std::optional<double> n = number(*v);
      if (!n || *n < 1 || *n > 100000 || *n != static_cast<double>(static_cast<int>(*n))) {
        std::fprintf(stderr, "--customers takes a whole number from 1 to 100000\n");
        return std::nullopt;
      }
      options.customers = static_cast<int>(*n);
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      char* end = nullptr;
      options.session.seed = std::strtoull(v->c_str(), &end, 10);
      if (end == v->c_str() || *end != '\0' || (*v)[0] == '-') {
        std::fprintf(stderr, "--seed takes a whole number\n");
        return std::nullopt;
      }
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      std::fprintf(stderr, "unknown option '%s'\n", argv[i]);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace sk
