#pragma once
// The report at the end of a run: how each day went, the audit, the files, and how fast.
#include <optional>
#include <string>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/run_record.h"
#include "app/player/stuck.h"
#include "game/game_session.h"

namespace sk::autopilot {

using player::Stuck;

struct SummaryInput {
  const RunRecord& record;
  const MoneyAudit& audit;
  const std::optional<Stuck>& stuck;
  std::string store_integrity;
  std::string saves_integrity;
  std::string stopped;  // how a stop signal ended the run, or empty
  const Unsaved& unsaved;
};

/// The game's figures: the same for the same seed from the same data folder.
std::string game_summary(const SummaryInput& in);
struct TimingInput {
  std::string chart;
  std::string chart_error;  // empty when the chart was written
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  double startup_seconds = -1.0;  // to the first shop frame; negative when none ran
  double startup_game_seconds = -1.0;
  double chart_seconds = 0.0;  // drawing and writing the chart, after the play
};

/// Where the chart is, how long the start-up took and how fast the run went.
std::string timing_summary(const TimingInput& in);
/// "01:02:03".
std::string clock_time(double seconds);

}  // namespace sk::autopilot
