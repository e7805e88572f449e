// The autopilot's speed: game seconds played per second, from a fresh install through both
// shops with N customers each (the chart and the integrity checks included). The goal is at
// least 1,000 times real time on one core: "x_real_time" per wall second, and per second of the
// process's CPU time in the CPU-timed runs (a busy machine slows the wall clock, not the CPU).
// "startup_ms": wall time from the start of a run to the end of the first gameplay frame (the
// store and content opened, the splash and the menu played through).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "app/autopilot/autopilot.h"
#include "platform/services/log.h"

namespace {

std::filesystem::path fresh_folder() {
  static std::atomic<int> next{0};
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("storekeeper-bench-autopilot-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::remove_all(folder);
  return folder;
}

void BM_AutopilotFreshInstall(benchmark::State& state) {
  sk::Log::set_echo(false);
  double game_seconds = 0.0;
  double startup_seconds = 0.0;
  int served = 0;
  for (auto _ : state) {
    const std::filesystem::path folder = fresh_folder();
    sk::autopilot::Options options;
    options.session.data_dir = folder.string();
    options.customers = static_cast<int>(state.range(0));
    options.progress = nullptr;
    const sk::autopilot::Outcome out = sk::autopilot::run(options);
    std::filesystem::remove_all(folder);
    if (out.stuck) {
      state.SkipWithError(out.stuck->what());
      break;
    }
    game_seconds += out.game_seconds;
    startup_seconds += out.startup_seconds;
    served += out.record.grocery.served + out.record.electronics.served;
  }
  state.counters["x_real_time"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
  state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
  state.counters["served"] = benchmark::Counter(served, benchmark::Counter::kAvgIterations);
  state.counters["startup_ms"] =
      benchmark::Counter(startup_seconds * 1000.0, benchmark::Counter::kAvgIterations);
  sk::Log::set_echo(true);
}
BENCHMARK(BM_AutopilotFreshInstall)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK(BM_AutopilotFreshInstall)
    ->Arg(100)
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime();

}  // namespace
