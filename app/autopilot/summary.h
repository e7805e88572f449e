#pragma once
// The report at the end of a run: how each day went, the audit, the files, and how fast.
#include <optional>
#include <string>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/run_record.h"
#include "app/autopilot/stuck.h"

namespace sk::autopilot {

struct SummaryInput {
  const RunRecord& record;
  const MoneyAudit& audit;
  const std::optional<Stuck>& stuck;
  std::string store_integrity;
  std::string saves_integrity;
};

/// The game's figures: the same for the same seed from the same data folder.
std::string game_summary(const SummaryInput& in);
/// Where the chart is and how fast the run went.
std::string timing_summary(const std::string& chart, const std::string& chart_error,
                           double game_seconds, double wall_seconds);
/// "01:02:03".
std::string clock_time(double seconds);

}  // namespace sk::autopilot
