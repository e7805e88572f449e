#pragma once
// The run's chart: cash, level and customers served over game time for each mode played,
// written as a PNG with PLplot's cairo driver (no display needed).
#include <filesystem>
#include <string>

#include "app/autopilot/run_record.h"

namespace sk::autopilot {

/// Writes the chart of `record` to `png`; empty on success, else what went wrong.
std::string write_chart(const RunRecord& record, const std::filesystem::path& png);

}  // namespace sk::autopilot
