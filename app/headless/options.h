#pragma once
// The headless runner's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/mode.h"
#include "game/game_session.h"

namespace sk {

struct RunnerOptions {
  enum class Job { autopilot, idle, replay };
  Job job = Job::autopilot;
  SessionOptions session;
  std::optional<Mode> mode;  // autopilot: only this one; idle: the one to open (grocery)
  int customers = 100;       // autopilot, per mode
  double seconds = 1.0;      // idle
  bool quiet = false;        // autopilot: no progress lines
  bool help = false;
  std::optional<std::string> record;  // autopilot: the recording's file
  std::optional<std::string> replay;  // replay: the recording to play back
  bool hash = false;                  // autopilot: print the final state hash
  std::uint32_t hash_every = 0;       // autopilot: print (and record) the hash every N frames
};

/// The options of `argv`, or nothing (with the reason on stderr) when they are not understood.
std::optional<RunnerOptions> parse_runner_options(int argc, const char* const* argv);
void print_runner_usage();

}  // namespace sk
