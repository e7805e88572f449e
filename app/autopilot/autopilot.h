#pragma once
// The autopilot: plays a data folder's game from the splash through the chosen shops, a number
// of customers in each, only through the player's input, and reports how the day went.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/run_record.h"
#include "app/player/stuck.h"
#include "game/game_session.h"
#include "platform/replay/recording.h"

namespace sk::autopilot {

using player::Stuck;

struct Options {
  SessionOptions session;  // data folder, content folder, seed
  int customers = 100;     // per mode
  int days = 0;            // per mode, after the guide, in place of the customers when above 0
  std::vector<Mode> modes{Mode::grocery, Mode::electronics};
  /// Progress lines go here; null for none.
  std::FILE* progress = stderr;
  /// Where the chart goes; by default "autopilot-chart.png" in the data folder.
  std::optional<std::filesystem::path> chart;
  double frame_seconds = 1.0 / 60.0;
  /// Records the game (the input of every frame and the state hashes) into Outcome::recording.
  bool record = false;
  /// Frames between the recorded state hashes; 0 for the final hash only.
  std::uint32_t hash_every = 0;
  /// Read after every frame: a signal's number ends the run there, the shop saved as its pause
  /// button saves it. Null or 0 to play on.
  std::function<int()> stop_signal;
  /// When set, the game's summary is written (and flushed) here as soon as the run is over,
  /// before the chart is drawn.
  std::FILE* summary = nullptr;
};

struct Outcome {
  std::optional<Stuck> stuck;  // where it had to stop, if it did
  int stopped_by = 0;          // the signal that ended the run, or 0
  std::string stopped;         // how it ended there, for the summary
  RunRecord record;
  MoneyAudit audit;  // every amount booked, per mode, in cents
  std::string store_integrity;
  std::string saves_integrity;
  Unsaved unsaved;         // what the disk had not taken when the game closed
  std::string kept_aside;  // the player's notice of damaged files set aside; empty if none
  std::filesystem::path chart;
  std::string chart_error;  // empty when the chart was written
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  /// From the start of the run (the store and content opened, the splash, the menu) to the end
  /// of the first frame a shop ran: wall and game seconds; negative when no shop ran.
  double startup_seconds = -1.0;
  double startup_game_seconds = -1.0;
  std::string summary;                 // the game's figures, the same for the same seed and folder
  std::string timing;                  // the chart's path and the speed
  std::optional<Recording> recording;  // when asked for

  /// Played to the end, everything saved, the files sound and the chart written.
  bool ok() const {
    return !stuck && stopped_by == 0 && unsaved.empty() && store_integrity == "ok" &&
           (saves_integrity == "ok" || saves_integrity == "missing") && chart_error.empty();
  }
};

/// The file name of the chart in the data folder.
inline constexpr const char* kChartFileName = "autopilot-chart.png";

Outcome run(const Options& options);

}  // namespace sk::autopilot
