#pragma once
// The ticks of one of the chart's axes: round numbers a reader takes in at a glance.
#include <vector>

namespace sk::autopilot {

struct AxisTicks {
  double lo = 0.0;  // where the axis starts and ends
  double hi = 1.0;
  std::vector<double> ticks;
  int decimals = 0;  // enough to tell the ticks apart
};

/// About `wanted` ticks (the round step nearest), 1, 2 or 5 times a power of ten apart, on an axis
/// widened from `lo` and `hi` out to the ticks around them; a range of no width is widened to one
/// unit.
AxisTicks ticks_around(double lo, double hi, int wanted);
/// The same ticks on an axis from `lo` to `hi` exactly: only those within it.
AxisTicks ticks_within(double lo, double hi, int wanted);

}  // namespace sk::autopilot
