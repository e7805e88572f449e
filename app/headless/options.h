#pragma once
// The headless runner's command line.
#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "core/mode.h"
#include "game/game_session.h"

namespace sk {

struct RunnerOptions {
  enum class Job { autopilot, idle, replay };
  Job job = Job::autopilot;
  SessionOptions session;
  std::optional<Mode> mode;           // autopilot: only this one; idle: the one to open (grocery)
  int customers = 100;                // autopilot, per mode
  int days = 0;                       // autopilot, per mode; 0: --customers counts
  double seconds = 1.0;               // idle
  bool quiet = false;                 // autopilot: no progress lines
  std::optional<std::string> record;  // autopilot: the recording's file
  std::optional<std::string> replay;  // replay: the recording to play back
  std::uint32_t state_at = 0;         // replay: list the state at this frame (0: none)
  bool hash = false;                  // autopilot: print the final state hash
  std::uint32_t hash_every = 0;       // autopilot: print (and record) the hash every N frames
};

/// The options of `argv`, or the exit code to end with at once: 0 after `--help` or
/// `--version` on stdout, 2 after a command line it does not understand (the reason and the
/// usage on stderr).
CommandLineOutcome<RunnerOptions> parse_runner_options(int argc, const char* const* argv);

}  // namespace sk
