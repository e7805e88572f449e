// A whole frame of the desktop window at 1280x720: the stocked shop's tick, the scene drawn
// with its lights and outlines, the UI model over it, the picture finished on the GPU. Under
// Xvfb this is Mesa's software renderer; the budget is 60 frames a second (16.7 ms).
// Run: xvfb-run -a -s "-screen 0 1280x720x24" ./build/default/bench/bench_window
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/desktop/desktop_app.h"
#include "app/desktop/gl.h"
#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "platform/services/log.h"
#include "stock/shelf_manager.h"

namespace {

std::string temp_folder() {
  char pattern[] = "/tmp/storekeeper-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made != nullptr ? made : "/tmp";
}

void BM_WindowFrame1280x720(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sk::Log::set_echo(false);
  const std::string dir = temp_folder();
  sk::desktop::DesktopOptions options;
  options.session.data_dir = dir + "/data";
  options.config_dir = dir + "/config";
  options.first_scene = "Splash";
  options.window.vsync = false;
  options.window.width = 1280;
  options.window.height = 720;
  std::string error;
  auto app = sk::desktop::DesktopApp::start(options, error);
  if (app == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A shop after its guide with every shelf full and the doors open.
  sk::Store& store = app->world().store();
  const sk::StoredKeys& keys = sk::keys_for(sk::Mode::grocery);
  store.set_int(keys.guide_over, 1);
  store.set_string(keys.shop_open, "true");
  const auto open_shop = [&] { return app->world().scenes().load("GamePlay").ok(); };
  if (!open_shop()) {
    state.SkipWithError("the shop does not load");
    return;
  }
  // Twelve apples on each shelf, as a day's restocking leaves them, then the shop again.
  for (const auto& shelf : shelves_of(*sk::GameplayManager<sk::Mode::grocery>::instance)) {
    store.set_int(shelf->count_key, 12);
    store.set_string(shelf->product_key, "Apple");
  }
  for (int i = 0; i < 10; ++i) app->frame(1.0 / 60.0);
  if (!open_shop()) {
    state.SkipWithError("the shop does not load");
    return;
  }
  for (int i = 0; i < 30; ++i) app->frame(1.0 / 60.0);
  for (auto _ : state) {
    app->frame(1.0 / 60.0);
    glFinish();  // the picture is done, not only queued
  }
  state.counters["parts_drawn"] = app->last_drawn_parts();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  app.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_WindowFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
