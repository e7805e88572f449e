#pragma once
// The run's chart: cash, level and customers served over game time, one panel for each mode
// played, with the takings, costs and profit of each day it ended under them, drawn with cairo
// into a PNG titled with the modes, the seed and the date.
#include <filesystem>
#include <string>

#include "app/autopilot/run_record.h"

namespace sk::autopilot {

/// The chart's size in pixels.
inline constexpr int kChartWidth = 1500;
inline constexpr int kChartHeight = 1000;

/// "Storekeeper autopilot: grocery and electronics, seed 7, 2027-01-04": the modes drawn.
std::string chart_title(const RunRecord& record);

/// Writes the chart of `record` to `png`; empty on success, else what went wrong.
std::string write_chart(const RunRecord& record, const std::filesystem::path& png);

}  // namespace sk::autopilot
