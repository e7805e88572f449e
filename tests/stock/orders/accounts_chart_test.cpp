// The accounts page's bars: gains stand on the line of nothing, losses hang below it, and the
// tallest reaches the chart's edge.
#include "stock/accounts_chart.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

DayFigures day(int number, Cents takings, Cents stock) {
  DayFigures d;
  d.day = number;
  d.takings = takings;
  d.stock = stock;
  return d;
}

TEST(AccountsChart, GainsStandOnTheLineOfNothingAndLossesHangBelowIt) {
  // Takings 30 and 0, costs 10 and 20: profits 20 and -20; the span is 30 up and 20 down.
  const std::vector<DayFigures> days = {day(1, 3000, 1000), day(2, 0, 2000)};
  const ChartScale scale = chart_scale(days);
  EXPECT_EQ(scale.span, 5000);
  EXPECT_FLOAT_EQ(scale.zero, 0.4f);
  EXPECT_EQ(bar_span(3000, scale), (BarSpan{0.4f, 1.0f}));
  EXPECT_EQ(bar_span(-2000, scale).low, 0.0f);
  EXPECT_FLOAT_EQ(bar_span(-2000, scale).high, 0.4f);
  EXPECT_EQ(bar_span(0, scale), (BarSpan{0.4f, 0.4f}));
}

TEST(AccountsChart, DaysOfNothingOrNoDaysDrawEmptyBars) {
  for (const auto& days : {std::vector<DayFigures>{}, std::vector<DayFigures>{day(1, 0, 0)}}) {
    const ChartScale scale = chart_scale(days);
    EXPECT_EQ(scale.span, 0);
    EXPECT_EQ(bar_span(0, scale), (BarSpan{0.0f, 0.0f}));
  }
}

TEST(AccountsChart, ThePageShowsTheLastDaysOldestFirst) {
  std::vector<DayFigures> days;
  for (int i = 1; i <= 9; ++i) days.push_back(day(i, i, 0));
  const auto shown = last_days(days, 7);
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown.front().day, 3);
  EXPECT_EQ(shown.back().day, 9);
  EXPECT_EQ(last_days({day(1, 0, 0)}, 7).size(), 1u);
}

}  // namespace
}  // namespace sk
