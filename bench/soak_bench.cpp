// The soak: the autopilot serves 10,000 customers in one run, from a fresh install. The money
// audit must stay clean to the cent, no customer may be waited on for long (no stall), and
// memory must stay flat: the resident set and the heap's live bytes are sampled over the run,
// and the growth after the first tenth of it is reported against the first sample. The run's
// record keeps a chart sample every two game seconds (32 bytes each), which the live heap shows
// as steps where its vector doubles: about 2 MiB at 10,000 customers.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "platform/services/log.h"

namespace {

struct MemorySample {
  double wall_seconds = 0.0;
  double rss_mib = 0.0;
  double heap_mib = 0.0;  // live allocations: the allocator's arenas and its mapped blocks
};

double resident_mib() {
  long pages_total = 0;
  long pages_resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0.0;
  const int read = std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident);
  std::fclose(statm);
  if (read != 2) return 0.0;
  return static_cast<double>(pages_resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

/// Samples the process's memory every quarter of a second on a thread of its own, so the game's
/// frame loop is left as it is.
class MemorySampler {
 public:
  MemorySampler() : thread_([this] { loop(); }) {}
  ~MemorySampler() { finish(); }
  std::vector<MemorySample> finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return samples_;
  }

 private:
  void loop() {
    const auto began = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!done_) {
      const struct mallinfo2 heap = ::mallinfo2();
      samples_.push_back(
          {std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
           resident_mib(), static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0)});
      wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return done_; });
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::vector<MemorySample> samples_;
  std::thread thread_;
};

// The longest game time between two customers served, from the run's samples.
double longest_wait(const std::vector<sk::autopilot::Sample>& samples) {
  double longest = 0.0;
  double since = samples.empty() ? 0.0 : samples.front().game_seconds;
  int served = samples.empty() ? 0 : samples.front().served;
  for (const auto& sample : samples) {
    if (sample.served == served) continue;
    longest = std::max(longest, sample.game_seconds - since);
    since = sample.game_seconds;
    served = sample.served;
  }
  return longest;
}

void BM_Soak(benchmark::State& state) {
  sk::Log::set_echo_level(sk::LogLevel::warning);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("storekeeper-soak-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    sk::autopilot::Options options;
    options.session.data_dir = folder.string();
    options.customers = static_cast<int>(state.range(0));
    options.modes = {sk::Mode::grocery};
    options.progress = nullptr;
    MemorySampler sampler;
    const sk::autopilot::Outcome out = sk::autopilot::run(options);
    const std::vector<MemorySample> memory = sampler.finish();
    std::filesystem::remove_all(folder);
    if (!out.ok()) {
      state.SkipWithError(out.stuck ? out.stuck->what() : "the files or the chart failed");
      std::fputs(out.summary.c_str(), stdout);
      break;
    }
    // Loading the shop and the first customers fill the caches; flat means flat after that.
    const MemorySample& first = memory.at(std::min(memory.size() - 1, memory.size() / 10));
    const MemorySample& last = memory.back();
    double rss_peak = 0.0;
    double heap_peak = 0.0;
    for (const MemorySample& m : memory) {
      rss_peak = std::max(rss_peak, m.rss_mib);
      heap_peak = std::max(heap_peak, m.heap_mib);
    }
    state.counters["served"] = out.record.grocery.served;
    state.counters["game_s"] = out.game_seconds;
    state.counters["longest_wait_game_s"] = longest_wait(out.record.grocery.samples);
    state.counters["rss_first_MiB"] = first.rss_mib;
    state.counters["rss_last_MiB"] = last.rss_mib;
    state.counters["rss_peak_MiB"] = rss_peak;
    state.counters["heap_first_MiB"] = first.heap_mib;
    state.counters["heap_last_MiB"] = last.heap_mib;
    state.counters["heap_peak_MiB"] = heap_peak;
    std::fputs(out.summary.c_str(), stdout);
    std::printf("memory samples (wall s, RSS MiB, live heap MiB), every tenth of the run:\n");
    for (std::size_t i = 0; i < memory.size(); i += std::max<std::size_t>(1, memory.size() / 10))
      std::printf("  %8.1f %8.1f %8.2f\n", memory[i].wall_seconds, memory[i].rss_mib,
                  memory[i].heap_mib);
    std::printf("  %8.1f %8.1f %8.2f (last)\n", last.wall_seconds, last.rss_mib, last.heap_mib);
  }
  sk::Log::set_echo(true);
}
BENCHMARK(BM_Soak)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
