/*
 * Turns a day's figures into the report panel's texts; report_lines draws on the two formatters
 * above it and on the mode's product names.
 */
#include "core/day_report.h"

#include <cmath>

#include <fmt/format.h>

#include "core/money.h"

namespace sk {

std::string signed_dollars(Cents cents) {
  // The sign is taken off before formatting so that it stands ahead of the dollar sign: -300 gives
  // "-$ 3.00".
  return cents < 0 ? "-" + format_dollars(-cents) : format_dollars(cents);
}

std::string minutes_and_seconds(double seconds) {
  // Rounding comes before the split, so 59.6 becomes 60 and reads "1:00", not "0:60"; negative
  // times read "0:00".
  const long whole = std::lround(std::max(0.0, seconds));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::vector<std::string> report_lines(Mode mode, const DayFigures& day) {
  const auto& products = profile_of(mode).products;
  // -1 when nothing sold, so it is tested before it indexes `products`.
  const int best = day.best_seller();
  return {
      fmt::format("Day {} is over", day.day),
      fmt::format("Customers served: {}", day.customers),
      fmt::format("Sold: {} {}, {} {}, {} {}", products[0], day.items_sold[0], products[1],
                  day.items_sold[1], products[2], day.items_sold[2]),
      "Takings: " + format_dollars(day.takings),
      "Spent on stock: " + format_dollars(day.stock),
      fmt::format("Speed-ups: {} ({} energy), rewards: {}", day.speed_ups,
                  format_plain(day.energy_spent), format_dollars(day.rewards)),
      "Wages: " + format_dollars(day.wages),
      "Profit: " + signed_dollars(day.profit()),
      "Best seller: " +
          (best < 0 ? std::string("none") : std::string(products[static_cast<std::size_t>(best)])),
      "Longest wait at the till: " + minutes_and_seconds(day.longest_wait),
  };
}

std::string next_day_words(const DayFigures& day) {
  return fmt::format("Start day {}", day.day + 1);
}

}  // namespace sk
