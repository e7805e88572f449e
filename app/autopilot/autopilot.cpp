#include "app/autopilot/autopilot.h"

#include "app/autopilot/chart.h"
#include "app/autopilot/money_audit.h"
#include "app/autopilot/progress.h"
#include "app/autopilot/scene_chain.h"
#include "app/autopilot/store_check.h"
#include "app/autopilot/summary.h"
#include "app/player/player.h"
#include "game/session_recording.h"
#include "platform/replay/game_recorder.h"
#include "platform/savegame/snapshot_database.h"
#include "platform/store/data_dir.h"
#include "scenes/main_menu.h"

namespace sk::autopilot {
namespace {
constexpr const char* kFirstScene = "Splash";
}

Outcome run(const Options& options) {
  Outcome out;
  out.record.seed = options.session.seed;
  out.record.customers_per_mode = options.customers;
  std::filesystem::path data_dir;
  double wall = 0.0;
  const Progress::Clock::time_point launched = Progress::Clock::now();
  {
    GameSession session(options.session);
    data_dir = session.data_dir();
    // A new process: the menu's chosen mode starts over.
    MainMenuManager::current_mode = 0;
    Player player(session.world(), options.frame_seconds, options.session.seed);
    Progress progress(player, out.record, options.progress, launched);
    player.on_frame([&progress] { progress.after_frame(); });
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
      SceneChain(player, out.audit, out.record).play(options.modes, options.customers);
    } catch (const Stuck& stuck) {
      out.stuck = stuck;
    }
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
  // The game has let go of its files.
  out.store_integrity = integrity_of(data_dir / kStoreFileName);
  out.saves_integrity = integrity_of(data_dir / "saves" / SnapshotDatabase::kFileName);
  out.chart = options.chart.value_or(data_dir / kChartFileName);
  out.chart_error = write_chart(out.record, out.chart);
  out.wall_seconds = wall;
  out.summary =
      game_summary({out.record, out.audit, out.stuck, out.store_integrity, out.saves_integrity});
  out.timing = timing_summary({out.chart.string(), out.chart_error, out.game_seconds, wall,
                               out.startup_seconds, out.startup_game_seconds});
  return out;
}

}  // namespace sk::autopilot
