#include "app/headless/options.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/plain_numbers.h"
#include "app/record_place.h"

namespace sk {

void print_runner_usage() {
  std::fprintf(
      stderr,
      "usage: storekeeper-headless [--autopilot | --idle] [--mode grocery|electronics]\n"
      "         [--customers N] [--seconds S] [--seed N] [--data-dir DIR]\n"
      "         [--content-dir DIR] [--quiet] [--record FILE] [--hash] [--hash-every N]\n"
      "       storekeeper-headless --replay FILE [--data-dir DIR] [--content-dir DIR]\n"
      "  --autopilot  (the default) play from the splash through both shops, N customers\n"
      "               each (100), or only --mode's; prints a summary and writes a chart\n"
      "  --idle       open --mode's shop (grocery), tick it S seconds, print the HUD\n"
      "  --record     write the autopilot's game (its input and state hashes) to FILE\n"
      "  --hash       print the state hash at the end; --hash-every N also every N frames\n"
      "  --replay     play FILE back from the data folder and check its state hashes\n");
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
      const std::optional<double> s = plain_number(*v);
      if (!s || *s > 86400) {
        std::fprintf(stderr, "--seconds takes a number of seconds from 0 to 86400, not '%s'\n",
                     v->c_str());
        return std::nullopt;
      }
      options.seconds = *s;
    } else if (arg == "--customers") {
      auto v = value();
      if (!v) return std::nullopt;
      const std::optional<int> n = plain_whole<int>(*v);
      if (!n || *n < 1 || *n > 100000) {
        std::fprintf(stderr, "--customers takes a whole number from 1 to 100000, not '%s'\n",
                     v->c_str());
        return std::nullopt;
      }
      options.customers = *n;
    } else if (arg == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto seed = plain_whole<std::uint64_t>(*v);
      if (!seed) {
        std::fprintf(stderr, "--seed takes a whole number from 0 to %llu, not '%s'\n",
                     static_cast<unsigned long long>(UINT64_MAX), v->c_str());
        return std::nullopt;
      }
      options.session.seed = *seed;
    } else if (arg == "--record") {
      auto v = value();
      if (!v) return std::nullopt;
      if (const std::string refused = record_place_problem(*v); !refused.empty()) {
        std::fprintf(stderr, "--record cannot write there: %s\n", refused.c_str());
        return std::nullopt;
      }
      options.record = *v;
    } else if (arg == "--replay") {
      auto v = value();
      if (!v) return std::nullopt;
      options.job = RunnerOptions::Job::replay;
      options.replay = *v;
    } else if (arg == "--hash") {
      options.hash = true;
    } else if (arg == "--hash-every") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto n = plain_whole<std::uint32_t>(*v);
      if (!n || *n < 1) {
        std::fprintf(stderr, "--hash-every takes a whole number of frames from 1 to %u, not '%s'\n",
                     UINT32_MAX, v->c_str());
        return std::nullopt;
      }
      options.hash_every = *n;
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
