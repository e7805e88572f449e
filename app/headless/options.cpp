/*
 * Turns the runner's command line into RunnerOptions. The parser fills the fields while it reads
 * the arguments; job_problem then works out which job was asked for and refuses options that
 * belong to another one. A refusal at either step comes back as an exit code with no options. The
 * option names are written both where they are registered and in the table of jobs, and the two
 * must agree.
 */
#include "app/headless/options.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace sk {
namespace {

using Job = RunnerOptions::Job;

// The exit codes listed here restate what main.cpp returns, so a change to one needs the same
// change to the other.
ProgramDescription runner_program() {
  return {
      "storekeeper-headless",
      "Plays Storekeeper, the shop-keeping game, without a window. By default the autopilot, a "
      "player that is a program, plays the data folder's game from the splash through both "
      "shops as a person would (through the player's taps, keys and pointer), prints how the "
      "day went and writes its chart into the data folder. --idle opens one shop, ticks it and "
      "prints its HUD; --replay plays a recorded game back and checks its state hashes.",
      {"[--autopilot] [--mode MODE] [--customers N | --days N] [--quiet]",
       " [--seed N] [--record FILE] [--hash] [--hash-every N]",
       " [--data-dir DIR] [--content-dir DIR]", "--idle [--mode MODE] [--seconds S] [--seed N]",
       " [--data-dir DIR] [--content-dir DIR]",
       "--replay FILE [--data-dir DIR] [--content-dir DIR]", " [--state-at N] [--quiet]",
       "--help | --version"},
      {{"0",
        "played to the end with the files sound and the chart written; for --replay, every "
        "hash agrees"},
       {"1",
        "stuck (what a player could not get past is printed), shipped content that cannot "
        "be read, or for --replay a hash that differs"},
       {"2", "a command line it does not understand"},
       {"3",
        "played to the end with a warning: a file not sound, a value not saved, the chart "
        "not written"},
       {"4",
        "a recording that cannot be replayed: damaged, of another version, or from other "
        "content or another start"},
       {"130, 143",
        "stopped by SIGINT or SIGTERM (128 plus the signal), the shop saved as its "
        "pause button saves it"}},
  };
}

// The options each job takes, beside the ones that choose it.
struct JobOptions {
  // Each Job value needs one row: job_problem looks its row up and uses it without checking that
  // it was found.
  Job job;
  // Goes into messages as it stands, as in "does not apply to --idle (only to the autopilot)".
  const char* name;
  // Names with their dashes, as CLI11's get_name() returns them, because job_problem compares
  // whole strings.
  std::vector<std::string> takes;
};

// Built on the first call and kept until the program ends, so the reference job_problem takes into
// it stays good. An option added in add_options must be listed here under each job that takes it,
// or job_problem refuses it whenever it is given.
const std::vector<JobOptions>& jobs() {
  static const std::vector<JobOptions> all = {
      {Job::autopilot,
       "the autopilot",
       {"--mode", "--customers", "--days", "--seed", "--data-dir", "--content-dir", "--quiet",
        "--record", "--hash", "--hash-every"}},
      {Job::idle, "--idle", {"--mode", "--seconds", "--seed", "--data-dir", "--content-dir"}},
      // A replay prints no progress lines: --quiet asks for what it does anyway, so a script
      // may give it to every run.
      {Job::replay, "--replay", {"--data-dir", "--content-dir", "--state-at", "--quiet"}},
  };
  return all;
}

// The order here is the order in messages, whatever was typed: "--replay FILE --idle" is answered
// with "--idle and --replay are two jobs".
const char* const kJobChoices[] = {"--autopilot", "--idle", "--replay"};

// Whether `list` holds `name`. (Not std::ranges::count: the browser build's library lacks it.)
template <class List>
bool holds(const List& list, const std::string& name) {
  // `name` is a std::string, so the text is compared even when the list holds plain C strings, not
  // their pointers.
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Fields are bound by reference and written during the parse, so `options` must outlive the parse.
// A field whose option is not given keeps its default from RunnerOptions. The checking callbacks
// return the reason for a refusal, or an empty string to accept the value.
void add_options(CommandLine& line, RunnerOptions& options) {
  CLI::App& app = line.app();
  // This flag and --idle store nothing: job_problem asks the parser whether they were given.
  app.add_flag("--autopilot")
      ->description(
          "(the default) play from the splash through both shops, --customers each, or "
          "only --mode's; print a summary and write a chart into the data folder");
  app.add_flag("--idle")->description(
      "open --mode's shop (grocery), tick it --seconds and print its HUD");
  line.add_checked("--replay", "FILE",
                   "play the recorded game FILE back from --data-dir, which must be as the "
                   "recorded game found it, and say where it first differs",
                   [&options](const std::string& file) {
                     // The error_code form does not throw. A path that does not exist is no folder
                     // either, so it passes here and fails later, when main.cpp reads the
                     // recording.
                     if (std::error_code error; std::filesystem::is_directory(file, error))
                       return "--replay " + file + " is a folder, not a recording";
                     options.replay = file;
                     return std::string();
                   });
  line.add_checked("--mode", "MODE",
                   "grocery or electronics: the autopilot plays only this shop; --idle opens "
                   "it (grocery)",
                   [&options](const std::string& name) {
                     if (name == "grocery") {
                       options.mode = Mode::grocery;
                     } else if (name == "electronics") {
                       options.mode = Mode::electronics;
                     } else {
                       return "--mode takes grocery or electronics, not '" + name + "'";
                     }
                     return std::string();
                   });
  line.add_whole("--customers", options.customers, 1, 100000, "a whole number",
                 "the autopilot serves N customers in each shop (100)");
  // The smallest value is 1, so days == 0 can only mean that the option was not given, and
  // --customers counts.
  line.add_whole("--days", options.days, 1, 1000, "a whole number",
                 "the autopilot plays N days in each shop after its guide, reading each day's "
                 "report, in place of --customers");
  line.add_number("--seconds", options.seconds, 86400, "a number of seconds",
                  "the idle shop ticks S seconds of game time (1)");
  line.add_session(options.session);
  app.add_flag("--quiet", options.quiet, "the autopilot prints no progress lines on stderr");
  line.add_record(options.record,
                  "write the autopilot's game (its seed, input and state hashes) to FILE, for "
                  "--replay; a place it cannot write is refused before the game starts");
  app.add_flag("--hash", options.hash, "print the state hash at the end of the autopilot's game");
  // From 1 up, which leaves 0 to mean "not given"; main.cpp then uses 60 with --record and no
  // periodic hashes without it.
  line.add_whole<std::uint32_t>("--hash-every", options.hash_every, 1,
                                std::numeric_limits<std::uint32_t>::max(),
                                "a whole number of frames",
                                "print the state hash every N frames too, and record it as "
                                "often (60 with --record)");
  // From 1 up as well: main.cpp takes 0 as no listing asked for.
  line.add_whole<std::uint32_t>("--state-at", options.state_at, 1,
                                std::numeric_limits<std::uint32_t>::max(), "a frame's number",
                                "--replay lists on stdout the state the hash takes at the start "
                                "of frame N, a value a line, to compare two builds' games");
}

// Why the command line's options do not make one job, or empty.
std::string job_problem(const CommandLine& line, Job& job) {
  std::vector<std::string> chosen;
  for (const char* choice : kJobChoices)
    if (line.given(choice)) chosen.emplace_back(choice);
  // Only the first two are named, even when all three were given.
  if (chosen.size() > 1)
    return chosen[0] + " and " + chosen[1] +
           " are two jobs: give one of --autopilot, --idle and --replay";
  // At most one choice is left by now, so the order of these tests does not matter; with none
  // given the autopilot runs.
  job = line.given("--replay") ? Job::replay : line.given("--idle") ? Job::idle : Job::autopilot;
  const JobOptions& mine = *std::find_if(jobs().begin(), jobs().end(),
                                         [job](const JobOptions& j) { return j.job == job; });
  // Goes through every registered option and stops at the first given one that this job does not
  // take. The options that choose the job are passed over, as they are in no job's list.
  for (const CLI::Option* option : line.app().get_options()) {
    const std::string name = option->get_name();
    if (option->count() == 0 || holds(kJobChoices, name)) continue;
    if (holds(mine.takes, name)) continue;
    // Names the jobs that do take it. "--replay FILE --mode grocery" gives "--mode does not apply
    // to --replay (only to the autopilot and --idle)".
    std::string others;
    for (const JobOptions& other : jobs())
      if (holds(other.takes, name))
        others += std::string(others.empty() ? "" : " and ") + other.name;
    return name + " does not apply to " + mine.name + " (only to " + others + ")";
  }
  // The table cannot catch this pair, since the autopilot takes both options.
  if (line.given("--customers") && line.given("--days"))
    return "--customers and --days are two ends of the autopilot's play: give one";
  return {};
}

}  // namespace

// `options` is declared before the parser that writes into it, and is copied into the outcome only
// once both the parse and the job check have passed.
CommandLineOutcome<RunnerOptions> parse_runner_options(int argc, const char* const* argv) {
  RunnerOptions options;
  CommandLine line(runner_program());
  add_options(line, options);
  // --help and --version end here too, so they never reach the job check.
  if (const std::optional<int> exit_code = line.parse(argc, argv)) return {{}, *exit_code};
  // job_problem also sets options.job, which main.cpp switches on.
  if (const std::string problem = job_problem(line, options.job); !problem.empty())
    return {{}, line.refuse(problem)};
  return {options, 0};
}

}  // namespace sk
