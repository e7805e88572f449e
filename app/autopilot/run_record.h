#pragma once
// What happened in a run, mode by mode: the figures of the summary and the chart's samples.
#include <cstdint>
#include <string>
#include <vector>

#include "core/mode.h"

namespace sk::autopilot {

/// One point of the chart.
struct Sample {
  double game_seconds = 0.0;  // since the run began
  double cash = 0.0;
  double level = 0.0;  // the level and the bar's tenths: 3.4 is level 3, four tenths on
  int served = 0;
};

/// A day's end as the report panel showed it, and as the store's accounts hold it.
struct DayRecord {
  int day = 0;
  int customers = 0;
  std::int64_t takings = 0;  // cents, as every amount here
  std::int64_t costs = 0;    // stock and wages
  std::int64_t profit = 0;
};

/// How long the autopilot plays each shop after its guide: `days` days when more than 0,
/// else until `customers` more have been served.
struct ShopGoal {
  int customers = 100;
  int days = 0;
};

/// What the shop looked like when the autopilot came in, or went home.
struct ShopFound {
  bool seen = false;
  double cash = 0.0;
  int level = 0;
  std::vector<int> shelf_items;  // per shelf
  int boxes = 0;                 // boxes standing on the floor
  bool guide_over = false;
};

struct ModeRecord {
  bool played = false;
  bool intro_played = false;  // the first entry's cut-scene or purchase intro
  bool guide_played = false;
  bool guide_finished = false;
  ShopFound found;  // as the shop opened
  ShopFound left;   // as the player went home
  int served = 0;
  int paid_cash = 0;
  int paid_card = 0;
  int items_sold = 0;
  int orders = 0;
  int boxes_ordered = 0;
  double spent = 0.0;
  double bonuses = 0.0;
  double rewards = 0.0;  // cash from videos
  int videos_watched = 0;
  int speed_ups = 0;
  int boxes_shelved = 0;
  int prices_set = 0;
  double shop_seconds = 0.0;  // game time spent in the shop
  // At the end, however the run ended: as the store holds them after the run, or where it
  // cannot be read, as the game held them.
  double cash = 0.0;
  int level = 0;
  int level_tenths = 0;
  bool from_store = false;
  std::vector<Sample> samples;
  std::vector<DayRecord> days;           // the days ended in this run, as their reports read
  std::vector<std::string> staff_hired;  // the jobs hired in this run, in order
};

struct RunRecord {
  std::uint64_t seed = 1;
  std::string date;  // the day the run began, "2027-01-04", for the chart's title
  int customers_per_mode = 0;
  int days_per_mode = 0;  // 0: customers were counted, not days
  ModeRecord grocery;
  ModeRecord electronics;
  ModeRecord& of(Mode mode) { return mode == Mode::grocery ? grocery : electronics; }
  const ModeRecord& of(Mode mode) const { return mode == Mode::grocery ? grocery : electronics; }
  std::vector<std::string> scenes;  // in the order they ran
  int ads_closed = 0;               // full-screen ads the player closed
  double game_seconds = 0.0;
};

inline const char* mode_name(Mode mode) {
  return mode == Mode::grocery ? "grocery" : "electronics";
}

}  // namespace sk::autopilot
