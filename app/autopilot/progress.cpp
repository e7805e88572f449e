/*
 * Called after each frame, it times the first shop frame, takes chart samples by game time and
 * prints status lines by wall time. Both clocks are checked cheaply first, and the running shop is
 * looked up only when one is due. Samples go to the record of the mode whose shop runs; outside
 * the shops none is taken, but lines still print.
 */
#include "app/autopilot/progress.h"

#include "app/autopilot/summary.h"

#include <cmath>

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "core/wallet.h"

namespace sk::autopilot {
namespace {
/// The wall clock is looked at every this many frames.
constexpr unsigned kFramesBetweenClockLooks = 64;
}  // namespace

Progress::Progress(Player& player, RunRecord& record, std::FILE* out, Clock::time_point launched)
    : player_(player), record_(record), out_(out), launched_(launched) {}

double Progress::wall_seconds() const {
  return std::chrono::duration<double>(Clock::now() - started_).count();
}

// Needs both the mode's manager instance and its gameplay scene by name; either alone does not
// count as a running shop.
std::optional<Mode> Progress::shop_running() {
  const std::string scene = player_.scene_name();
  if (GameplayManager<Mode::grocery>::instance && scene == profile_of(Mode::grocery).gameplay_scene)
    return Mode::grocery;
  if (GameplayManager<Mode::electronics>::instance &&
      scene == profile_of(Mode::electronics).gameplay_scene)
    return Mode::electronics;
  return std::nullopt;
}

void Progress::sample(Mode mode) {
  Store& store = player_.world().store();
  const StoredKeys& k = keys_for(mode);
  // The bar is rounded to whole tenths before it joins the level: level 2 with a progress of 0.37
  // gives 3.7, rounds to 4 and is charted as 2.4.
  const auto tenths = static_cast<double>(std::lround(store.get_float(k.level_progress) * 10.0f));
  record_.of(mode).samples.push_back(
      {player_.world().time(), dollars_of(Wallet(player_.world(), mode).cash()),
       store.get_int(k.level, kFirstRunLevel) + tenths / 10.0, record_.of(mode).served});
}

void Progress::print_line(std::optional<Mode> mode) {
  const double game = player_.world().time();
  const double wall = wall_seconds();
  std::string money = "-";
  if (mode) {
    Store& store = player_.world().store();
    money = fmt::format("cash {}, level {}", format_cents(Wallet(player_.world(), *mode).cash()),
                        store.get_int(keys_for(*mode).level, kFirstRunLevel));
  }
  fmt::print(out_,
             "[{:6.1f} s] {:<14} grocery {:>4} served, electronics {:>4} served | {} | game {} | "
             "{:.0f}x\n",
             wall, player_.scene_name(), record_.grocery.served, record_.electronics.served, money,
             clock_time(game), wall > 0.0 ? game / wall : 0.0);
  // Flushed so that each line shows at once, even when the stream is buffered.
  std::fflush(out_);
}

void Progress::after_frame() {
  // Until the first shop frame, every frame is looked at: the start-up is timed to the frame.
  if (!first_shop_frame_ && shop_running())
    first_shop_frame_ = FirstShopFrame{
        std::chrono::duration<double>(Clock::now() - launched_).count(), player_.world().time()};
  // Cheap most frames: a sample every few game seconds, a look at the clock every 64 frames.
  const bool sample_due = player_.world().time() >= next_sample_;
  // Frames are counted only when there is a stream to print to. The counter may wrap around
  // without upsetting the rhythm, as its range is a multiple of 64.
  const bool clock_due = out_ != nullptr && ++frames_ % kFramesBetweenClockLooks == 0;
  if (!sample_due && !clock_due) return;
  const std::optional<Mode> mode = shop_running();
  if (sample_due) {
    if (mode) sample(*mode);
    // Outside the shops, look again soon for the next one.
    next_sample_ = player_.world().time() + (mode ? kSampleSeconds : kSampleSeconds / 8.0);
  }
  if (!clock_due) return;
  const Clock::time_point now = Clock::now();
  // The last line's time starts out as the construction time, so the first line also waits a full
  // second.
  if (now - last_line_ < std::chrono::seconds(1)) return;
  last_line_ = now;
  print_line(mode);
}

}  // namespace sk::autopilot
