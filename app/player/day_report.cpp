/*
 * Reads the day's report from the texts on the screen and turns them into figures. All lines are
 * collected first, then each figure is found by the caption its line starts with, so the order of
 * the lines does not matter. The captions must match the report's wording exactly; a missing or
 * unreadable one ends in player.stuck, which does not return.
 */
#include "app/player/day_report.h"

#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "platform/runtime/game_object.h"
#include "platform/runtime/ui/text.h"

namespace sk::player {
namespace {

std::string text_at(Player& player, std::string_view path) {
  const Text* text = player.require(path).get_component<Text>();
  return text != nullptr ? text->text : std::string();
}

// The amount after the caption of `line` ("Profit: -$ 3.00"), with its sign.
Cents amount_after(Player& player, const std::string& line, std::string_view caption) {
  // The sign is taken from the text: "Profit: -$ 3.00" is minus 300 cents, the amount negated
  // because "-$" is in the line.
  const std::optional<Cents> amount = amount_in(line);
  if (!line.starts_with(caption) || !amount)
    player.stuck(
        fmt::format("'{}' and an amount on the day's report, which reads '{}'", caption, line));
  return line.find("-$") != std::string::npos ? -*amount : *amount;
}

int whole_after(Player& player, const std::string& line, const char* format) {
  int n = 0;
  // sscanf returns the number of values read, so 1 means the figure was found: "Day 3 is over"
  // gives 3.
  if (std::sscanf(line.c_str(), format, &n) != 1)
    player.stuck(fmt::format("'{}' on the day's report, which reads '{}'", format, line));
  return n;
}
}  // namespace

bool day_report_up(Player& player) {
  return player.reachable(kNextDay);
}

DayReportRead read_day_report(Player& player) {
  if (!player.shown(kDayReport)) player.stuck("the day's report on the screen");
  DayReportRead read;
  // NextDay is the button, not a line of the report.
  for (const auto& child : player.require(kDayReport).children())
    if (child && child->name() != "NextDay")
      read.lines.push_back(text_at(player, std::string(kDayReport) + "/" + child->name()));
  // Returns a reference into read.lines, which must not grow while one is in use.
  auto line = [&](std::string_view start) -> const std::string& {
    for (const std::string& l : read.lines)
      if (l.starts_with(start)) return l;
    player.stuck(fmt::format("a line '{}...' on the day's report", start));
  };
  read.day = whole_after(player, line("Day "), "Day %d is over");
  read.customers = whole_after(player, line("Customers served: "), "Customers served: %d");
  read.takings = amount_after(player, line("Takings: "), "Takings: ");
  read.stock = amount_after(player, line("Spent on stock: "), "Spent on stock: ");
  const std::string& speed_ups = line("Speed-ups: ");
  // The rewards stand further along the speed-ups line, so it is cut from "rewards: " on. When
  // that caption is missing, find gives npos and substr would throw; the min makes it an empty
  // string, which amount_after then reports.
  read.rewards = amount_after(
      player, speed_ups.substr(std::min(speed_ups.find("rewards: "), speed_ups.size())),
      "rewards: ");
  read.wages = amount_after(player, line("Wages: "), "Wages: ");
  read.profit = amount_after(player, line("Profit: "), "Profit: ");
  read.best_seller = line("Best seller: ").substr(std::string_view("Best seller: ").size());
  return read;
}

void start_next_day(Player& player) {
  player.click(kNextDay);
}

// Empty when there is no clock in the scene, where text_at would insist on finding one.
std::string day_clock(Player& player) {
  return player.object_at(kDayClock) != nullptr ? text_at(player, kDayClock) : std::string();
}

}  // namespace sk::player
