#pragma once
// The accounts page's bars: where a bar of an amount starts and ends in the chart's height,
// amounts below nothing going down from the line of nothing.
#include <vector>

#include "core/day_figures.h"

namespace sk {

/// The bar of one amount, as fractions of the chart's height (0 the bottom, 1 the top).
struct BarSpan {
  float low = 0.0f;
  float high = 0.0f;
  bool operator==(const BarSpan&) const = default;
};

/// The chart's scale: the line of nothing and the span of amounts the height shows.
struct ChartScale {
  float zero = 0.0f;  ///< the height of nothing: above it the gains, below it the losses
  Cents span = 0;     ///< the largest gain and the largest loss together; 0 for an empty chart
};

/// The scale that shows every day's takings, costs and profit of `days` within the height.
ChartScale chart_scale(const std::vector<DayFigures>& days);
/// The bar of `amount` on `scale`; an empty bar at the line of nothing on an empty chart.
BarSpan bar_span(Cents amount, const ChartScale& scale);

/// The last `count` days of `days` (all of them when there are fewer), oldest first.
std::vector<DayFigures> last_days(const std::vector<DayFigures>& days, std::size_t count);

}  // namespace sk
