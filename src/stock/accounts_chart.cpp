/*
 * Converts amounts in cents to fractions of the chart's height: `chart_scale` sets the line of
 * nothing, and `bar_span` measures each bar from it.
 */
#include "stock/accounts_chart.h"

#include <algorithm>

namespace sk {

ChartScale chart_scale(const std::vector<DayFigures>& days) {
  Cents gain = 0, loss = 0;
  for (const DayFigures& d : days)
    for (const Cents amount : {d.takings, d.costs(), d.profit()}) {
      gain = std::max(gain, amount);
      loss = std::max(loss, -amount);
    }
  const Cents span = gain + loss;
  if (span == 0) return {};
  // A largest gain of 3000 and a largest loss of 1000 give span 4000 and zero 0.25; 3000 then runs
  // from 0.25 to 1, and -1000 from 0.25 down to 0.
  return {static_cast<float>(static_cast<double>(loss) / static_cast<double>(span)), span};
}

BarSpan bar_span(Cents amount, const ChartScale& scale) {
  if (scale.span == 0) return {scale.zero, scale.zero};
  const float top = scale.zero + static_cast<float>(static_cast<double>(amount) /
                                                    static_cast<double>(scale.span));
  return {std::min(scale.zero, top), std::max(scale.zero, top)};
}

std::vector<DayFigures> last_days(const std::vector<DayFigures>& days, std::size_t count) {
  // The sizes are unsigned, so the comparison keeps a short list from wrapping below zero.
  const std::size_t from = days.size() > count ? days.size() - count : 0;
  return {days.begin() + static_cast<std::ptrdiff_t>(from), days.end()};
}

}  // namespace sk
