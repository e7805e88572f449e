// The run's chart: drawing and writing it for a day of both shops. It must stay a small part of
// a short run (a tenth at most; a 3-customer run plays in about a tenth of a second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/autopilot/chart.h"

namespace {

// Half an hour in each shop, a sample every two game seconds, as the autopilot takes them.
sk::autopilot::RunRecord long_day() {
  sk::autopilot::RunRecord record;
  record.seed = 1;
  record.date = "2027-01-04";
  for (const sk::Mode m : {sk::Mode::grocery, sk::Mode::electronics}) {
    const double start = m == sk::Mode::grocery ? 0.0 : 1900.0;
    for (int i = 0; i < 900; ++i) {
      const double t = i * 2.0;
      record.of(m).samples.push_back(
          {start + t, 50.0 + 40.0 * std::sin(t / 90.0) + t / 10.0, 1.0 + t / 600.0, i / 9});
    }
  }
  return record;
}

void BM_ChartOfALongDay(benchmark::State& state) {
  const sk::autopilot::RunRecord record = long_day();
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() /
      ("storekeeper-bench-chart-" + std::to_string(::getpid()) + ".png");
  for (auto _ : state) {
    const std::string error = sk::autopilot::write_chart(record, png);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::error_code ignored;
  state.counters["png_kb"] = static_cast<double>(std::filesystem::file_size(png, ignored)) / 1024.0;
  std::filesystem::remove(png, ignored);
}
BENCHMARK(BM_ChartOfALongDay)->Unit(benchmark::kMillisecond);

}  // namespace
