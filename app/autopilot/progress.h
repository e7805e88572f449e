#pragma once
// The run as it goes: the chart's samples every few game seconds, and a line on stderr at most
// once a wall second (scene, customers served per mode, cash, level, game time, speed).
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/autopilot/run_record.h"
#include "app/player/player.h"

namespace sk::autopilot {

using player::Player;

class Progress {
 public:
  static constexpr double kSampleSeconds = 2.0;

  using Clock = std::chrono::steady_clock;

  /// The wall time and game time at the end of the first frame a shop ran.
  struct FirstShopFrame {
    double wall_seconds = 0.0;  // since the launch
    double game_seconds = 0.0;
  };

  /// `out` null: no lines, samples only. `launched`: when the game began to start.
  Progress(Player& player, RunRecord& record, std::FILE* out,
           Clock::time_point launched = Clock::now());

  /// After every frame.
  void after_frame();
  /// A sample of `mode` now (a payment, the end of a day).
  void sample(Mode mode);
  /// Wall seconds since the run began.
  double wall_seconds() const;
  /// The start-up: none until a shop has run a frame.
  const std::optional<FirstShopFrame>& first_shop_frame() const { return first_shop_frame_; }

 private:
  /// The mode whose shop runs now, if one does.
  std::optional<Mode> shop_running();
  void print_line(std::optional<Mode> mode);

  Player& player_;
  RunRecord& record_;
  std::FILE* out_;
  Clock::time_point launched_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point last_line_ = started_;
  double next_sample_ = 0.0;
  unsigned frames_ = 0;
  std::optional<FirstShopFrame> first_shop_frame_;
};

}  // namespace sk::autopilot
