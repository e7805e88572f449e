#pragma once
// What the day's report panel says, line by line, from a day's figures.
#include <string>
#include <vector>

#include "core/day_figures.h"
#include "core/mode.h"

namespace sk {

/// An amount with its sign: "$ 12.40", "-$ 3.00".
std::string signed_dollars(Cents cents);
/// Minutes and seconds: "1:05".
std::string minutes_and_seconds(double seconds);

/// The report's lines, in order: the title, customers, items per product, takings, stock,
/// speed-ups and rewards, wages, profit, the best seller, the longest wait.
std::vector<std::string> report_lines(Mode mode, const DayFigures& day);
/// The report's button: "Start day N" for the day after `day`.
std::string next_day_words(const DayFigures& day);

}  // namespace sk
