#pragma once
// The run as it goes: the chart's samples every few game seconds, and a line on stderr at most
// once a wall second (scene, customers served per mode, cash, level, game time, speed).
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/autopilot/player.h"
#include "app/autopilot/run_record.h"

namespace sk::autopilot {

class Progress {
 public:
  static constexpr double kSampleSeconds = 2.0;

  /// `out` null: no lines, samples only.
  Progress(Player& player, RunRecord& record, std::FILE* out);

  /// After every frame.
  void after_frame();
  /// A sample of `mode` now (a payment, the end of a day).
  void sample(Mode mode);
  /// Wall seconds since the run began.
  double wall_seconds() const;

 private:
  /// The mode whose shop runs now, if one does.
  std::optional<Mode> shop_running();
  void print_line(std::optional<Mode> mode);

  using Clock = std::chrono::steady_clock;
  Player& player_;
  RunRecord& record_;
  std::FILE* out_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point last_line_ = started_;
  double next_sample_ = 0.0;
  unsigned frames_ = 0;
};

}  // namespace sk::autopilot
