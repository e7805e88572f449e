#include "app/autopilot/chart_ticks.h"

#include <algorithm>
#include <cmath>

namespace sk::autopilot {

AxisTicks ticks_around(double lo, double hi, int wanted) {
  if (!(hi > lo)) hi = lo + 1.0;
  const double rough = (hi - lo) / std::max(wanted, 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // The round step nearest the rough one, by ratio.
  double step = power;
  for (const double nice : {2.0, 5.0, 10.0})
    if (std::fabs(std::log(nice * power / rough)) < std::fabs(std::log(step / rough)))
      step = nice * power;
  AxisTicks axis;
  // A hair of slack: a value a rounding error past a tick does not add a tick of its own.
  const double slack = step * 1e-9;
  axis.lo = std::floor((lo + slack) / step) * step;
  axis.hi = std::ceil((hi - slack) / step) * step;
  const auto count = static_cast<int>(std::lround((axis.hi - axis.lo) / step));
  for (int i = 0; i <= count; ++i) axis.ticks.push_back(axis.lo + i * step);
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return axis;
}

AxisTicks ticks_within(double lo, double hi, int wanted) {
  AxisTicks axis = ticks_around(lo, hi, wanted);
  if (!(hi > lo)) hi = lo + 1.0;
  const double slack = (hi - lo) * 1e-9;
  std::erase_if(axis.ticks, [&](double t) { return t < lo - slack || t > hi + slack; });
  axis.lo = lo;
  axis.hi = hi;
  return axis;
}

}  // namespace sk::autopilot
