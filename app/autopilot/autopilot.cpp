#include "app/autopilot/autopilot.h"

#include "app/autopilot/chart.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/progress.h"
#include "app/autopilot/scene_chain.h"
#include "app/autopilot/store_check.h"
#include "app/autopilot/stored_standing.h"
#include "app/autopilot/summary.h"
#include "app/player/player.h"
#include "app/stop_signals.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "game/keep_the_day.h"
#include "game/session_recording.h"
#include "platform/replay/game_recorder.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/store/data_dir.h"
#include "scenes/main_menu.h"

namespace sk::autopilot {
namespace {
constexpr const char* kFirstScene = "Splash";

// Thrown at the end of the frame in which a stop signal came.
struct StopSignal {
  int signal = 0;
};

std::string stop_text(int signal, const std::string& scene, bool shop_saved) {
  return fmt::format(
      "by {} at the end of a frame in {}; {}", stop_signal_name(signal), scene,
      shop_saved ? "the day kept as the pause button keeps it" : "no shop was open to keep");
}

// A played shop's cash and level as the game holds them now, however the run ended: what the
// summary gives where the store cannot be read after the run.
void note_standing(World& world, Mode mode, ModeRecord& record) {
  const StoredKeys& k = keys_for(mode);
  record.cash = dollars_of(Wallet(world, mode).cash());
  record.level = world.store().get_int(k.level, kFirstRunLevel);
  record.level_tenths =
      static_cast<int>(std::lround(world.store().get_float(k.level_progress) * 10.0f));
}

// What the store holds after the run, as the next start will find it.
void read_standing(const std::filesystem::path& store, Mode mode, ModeRecord& record) {
  const std::optional<Standing> stored = stored_standing(store, mode);
  if (!stored) return;
  record.cash = stored->cash;
  record.level = stored->level;
  record.level_tenths = stored->level_tenths;
  record.from_store = true;
}

// The local date, "2027-01-04".
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = {};
  if (localtime_r(&now, &local) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0)
    return "date unknown";
  return text;
}
}  // namespace

Outcome run(const Options& options) {
  Outcome out;
  out.record.seed = options.session.seed;
  out.record.customers_per_mode = options.customers;
  out.record.days_per_mode = options.days;
  out.record.date = today();
  std::filesystem::path data_dir;
  double wall = 0.0;
  const Progress::Clock::time_point launched = Progress::Clock::now();
  // The player, the recorder and the clock hold the world: they go before the game closes.
  GameSession session(options.session);
  data_dir = session.data_dir();
  {
    // A new process: the menu's chosen mode starts over.
    MainMenuManager::current_mode = 0;
    Player player(session.world(), options.frame_seconds, options.session.seed);
    // What comes up over the game (the app-open ad, interstitials, the videos it chose to
    // watch) is closed as it comes, with its close button.
    player.close_ads_as_they_come(true);
    Progress progress(player, out.record, options.progress, launched);
    player.on_frame([&progress] { progress.after_frame(); });
    if (options.stop_signal)
      player.on_frame([&options] {
        if (const int signal = options.stop_signal(); signal != 0) throw StopSignal{signal};
      });
    // The recorder hears the input from before the first scene on; the ads' clock follows the
    // game's, so a replay meets the same expiries.
    std::optional<GameRecorder> recorder;
    std::optional<GameClock> clock;
    if (options.record) {
      Recording start =
          recording_start(session, options.session, "autopilot", kFirstScene, options.hash_every);
      clock.emplace(session.world(), start.clock_start_ms);
      recorder.emplace(session.world(), std::move(start));
    }
    try {
      player.set_step("starting the game");
      if (auto loaded = session.world().scenes().load(kFirstScene); !loaded)
        player.stuck("the first scene to load: " + loaded.error());
      SceneChain(player, out.audit, out.record)
          .play(options.modes, {.customers = options.customers, .days = options.days});
    } catch (const Stuck& stuck) {
      out.stuck = stuck;
    } catch (const StopSignal& stop) {
      out.stopped_by = stop.signal;
      out.stopped = stop_text(stop.signal, player.scene_name(), keep_the_day());
    }
    for (const Mode m : {Mode::grocery, Mode::electronics})
      if (out.record.of(m).played) note_standing(session.world(), m, out.record.of(m));
    out.record.ads_closed = player.ads_closed();
    if (recorder) out.recording = recorder->finish();
    out.kept_aside = session.kept_aside_notice();
    out.game_seconds = session.world().time();
    out.record.game_seconds = out.game_seconds;
    wall = progress.wall_seconds();
    if (const auto& first = progress.first_shop_frame()) {
      out.startup_seconds = first->wall_seconds;
      out.startup_game_seconds = first->game_seconds;
    }
  }
  out.unsaved = session.close();
  // The game has let go of its files.
  out.store_integrity = integrity_of(data_dir / kStoreFileName);
  for (const Mode m : {Mode::grocery, Mode::electronics})
    if (out.record.of(m).played) read_standing(data_dir / kStoreFileName, m, out.record.of(m));
  out.saves_integrity = integrity_of(data_dir / "saves" / SnapshotDatabase::kFileName);
  out.wall_seconds = wall;
  out.summary = game_summary({out.record, out.audit, out.stuck, out.store_integrity,
                              out.saves_integrity, out.stopped, out.unsaved});
  // The summary is out before the chart is tried: nothing of drawing it can lose it.
  if (options.summary != nullptr) {
    std::fputs(out.summary.c_str(), options.summary);
    std::fflush(options.summary);
  }
  out.chart = options.chart.value_or(data_dir / kChartFileName);
  const Progress::Clock::time_point chart_start = Progress::Clock::now();
  out.chart_error = write_chart(out.record, out.chart);
  const std::chrono::duration<double> chart_time = Progress::Clock::now() - chart_start;
  out.timing = timing_summary({out.chart.string(), out.chart_error, out.game_seconds, wall,
                               out.startup_seconds, out.startup_game_seconds, chart_time.count()});
  return out;
}

}  // namespace sk::autopilot
