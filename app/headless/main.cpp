// The headless runner. By default the autopilot plays the data folder's game from the splash
// through both shops and prints how the day went; --idle opens one shop, ticks it and prints
// its HUD.
#include <algorithm>
#include <cstdio>

#include "app/autopilot/autopilot.h"
#include "app/headless/hud_report.h"
#include "app/headless/options.h"
#include "app/headless/replay.h"
#include "app/installed_content.h"
#include "app/stop_signals.h"
#include "game/game_session.h"
#include "game/keep_the_day.h"
#include "platform/replay/state_hash.h"
#include "platform/services/log.h"
#include "platform/services/log_file.h"
#include "scenes/scene_names.h"

namespace {

// A shipped file that cannot be read is an install fault: the run stops, naming it.
bool report_content_fault(sk::GameSession& session) {
  const auto& fault = session.world().content_fault();
  if (fault) std::fprintf(stderr, "storekeeper-headless: cannot run: %s\n", fault->c_str());
  return fault.has_value();
}

// Each line of the notice of damaged files set aside, as the summary's last lines.
void print_kept_aside(const std::string& notice) {
  std::size_t from = 0;
  while (from < notice.size()) {
    const std::size_t end = std::min(notice.find('\n', from), notice.size());
    std::printf("kept aside: %s\n", notice.substr(from, end - from).c_str());
    from = end + 1;
  }
}

int idle(const sk::RunnerOptions& options) {
  const sk::Mode mode = options.mode.value_or(sk::Mode::grocery);
  sk::GameSession session(options.session);
  if (!session.open_gameplay(mode)) {
    report_content_fault(session);
    return 1;
  }
  constexpr double kFrame = 1.0 / 60.0;
  const auto frames = static_cast<long>(options.seconds / kFrame + 0.5);
  for (long i = 0; i < frames && !session.world().quit_requested() && sk::stop_signal() == 0; ++i) {
    session.world().tick(kFrame);
    if (report_content_fault(session)) return 1;
  }
  if (const int signal = sk::stop_signal(); signal != 0) {
    sk::keep_the_day();
    std::fputs(sk::hud_report(mode).c_str(), stdout);
    std::printf("stopped by %s; the shop kept as the pause button keeps it\n",
                sk::stop_signal_name(signal));
    return sk::stop_exit_code(signal);
  }
  std::fputs(sk::hud_report(mode).c_str(), stdout);
  print_kept_aside(session.kept_aside_notice());
  return 0;
}

// "hash <frame> <hash>" lines, then "hash final <hash>": the same for the same seed, folder
// and input on every build.
void print_hashes(const sk::RunnerOptions& options, const sk::Recording& recording) {
  char text[17];
  if (options.hash_every != 0)
    for (const sk::RecordedHash& h : recording.hashes)
      std::printf("hash %llu %s\n", static_cast<unsigned long long>(h.frame),
                  sk::format_hash(h.hash, text).data());
  if (options.hash || options.hash_every != 0)
    std::printf("hash final %s\n", sk::format_hash(recording.final_hash, text).data());
}

int autopilot(const sk::RunnerOptions& options) {
  // The game's development notes would drown the progress lines; its warnings stay.
  sk::Log::set_echo_level(sk::LogLevel::warning);
  sk::autopilot::Options pilot;
  pilot.session = options.session;
  pilot.customers = options.customers;
  pilot.days = options.days;
  if (options.mode) pilot.modes = {*options.mode};
  pilot.progress = options.quiet ? nullptr : stderr;
  // A recording keeps a hash every second of play unless told otherwise.
  constexpr std::uint32_t kRecordedHashEvery = 60;
  pilot.record = options.record || options.hash || options.hash_every != 0;
  pilot.hash_every =
      options.hash_every != 0 ? options.hash_every : (options.record ? kRecordedHashEvery : 0);
  pilot.stop_signal = sk::stop_signal;
  pilot.summary = stdout;
  const sk::autopilot::Outcome outcome = sk::autopilot::run(pilot);
  // The summary is printed by the autopilot itself, before its chart.
  print_kept_aside(outcome.kept_aside);
  std::fputs(outcome.timing.c_str(), stdout);
  if (outcome.recording) print_hashes(options, *outcome.recording);
  if (options.record && outcome.recording) {
    if (auto written = sk::write_recording(*options.record, *outcome.recording); !written) {
      std::fprintf(stderr, "storekeeper-headless: %s\n", written.error().c_str());
      return 1;
    }
  }
  if (outcome.stopped_by != 0) return sk::stop_exit_code(outcome.stopped_by);
  if (outcome.stuck) return 1;
  return outcome.ok() ? 0 : 3;
}

int replay(const sk::RunnerOptions& options) {
  sk::Log::set_echo_level(sk::LogLevel::warning);
  const auto recording = sk::read_recording(*options.replay);
  if (!recording) {
    std::fprintf(stderr, "storekeeper-headless: %s\n", recording.error().c_str());
    return 4;
  }
  std::optional<std::uint64_t> state_at;
  if (options.state_at != 0) state_at = options.state_at;
  const sk::ReplayOutcome outcome = sk::replay_game(recording.value(), options.session, state_at);
  std::fputs(outcome.state_listing.c_str(), stdout);
  std::fputs(sk::describe(outcome, recording.value()).c_str(), stdout);
  if (!outcome.cannot.empty()) return 4;
  return outcome.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = sk::parse_runner_options(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  sk::RunnerOptions& options = *parsed.options;
  sk::start_log_file("storekeeper-headless");
  if (!sk::settle_content_dir(options.session, "storekeeper-headless")) return 1;
  switch (options.job) {
    case sk::RunnerOptions::Job::idle:
      sk::catch_stop_signals();
      return idle(options);
    case sk::RunnerOptions::Job::replay:
      return replay(options);
    case sk::RunnerOptions::Job::autopilot:
      break;
  }
  sk::catch_stop_signals();
  return autopilot(options);
}
