#pragma once
// The day's report as a player reads it off the screen, and the button that starts the next
// day; the day's clock over the HUD.
#include <string>
#include <vector>

#include "app/player/player.h"
#include "core/money.h"

namespace sk::player {

inline constexpr const char* kDayReport = "ShopDay/Report";
inline constexpr const char* kNextDay = "ShopDay/Report/NextDay";
inline constexpr const char* kDayClock = "ShopDay/Clock";

/// What the report panel shows, line by line, with the figures a reader takes from it.
struct DayReportRead {
  std::vector<std::string> lines;  // as shown, top to bottom
  int day = 0;                     // from "Day N is over"
  int customers = 0;
  Cents takings = 0;
  Cents stock = 0;
  Cents rewards = 0;
  Cents wages = 0;
  Cents profit = 0;
  std::string best_seller;
};

/// Whether the report is up and its button takes a tap.
bool day_report_up(Player& player);
/// Reads the report on the screen; stuck when it is not up or a line is not what it should say.
DayReportRead read_day_report(Player& player);
/// Taps the report's button: the report goes and the next day starts.
void start_next_day(Player& player);
/// What the day's clock over the HUD says ("Day 2: 1:05 left"); empty before the days start.
std::string day_clock(Player& player);

}  // namespace sk::player
