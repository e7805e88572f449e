// What one committed store write costs the frame it happens in, alone and against SQLite
// doing the same upsert with nothing around it.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk {
namespace {

// A new store in a folder of its own under the system's temp folder, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "storekeeper-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    Log::set_echo(false);
    opening_ = SqliteStore::open(dir_ / kStoreFileName);
  }
  ~ScratchStore() {
    opening_.store.reset();
    sqlite3_finalize(raw_upsert_);
    sqlite3_close_v2(raw_);
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  // False when the store fell back to memory, which would measure nothing of the disk.
  bool on_disk(benchmark::State& state) {
    if (opening_.outcome == StoreOpenOutcome::created) return true;
    state.SkipWithError(opening_.problem.c_str());
    return false;
  }
  Store& store() { return *opening_.store; }

  /// A file of its own beside the store, set up as the store sets up its own (WAL, NORMAL), with
  /// the same columns and no checks, and the store's upsert prepared on it.
  bool open_raw(benchmark::State& state) {
    const std::string file = (dir_ / "raw.sqlite3").string();
    const char* setup =
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
        "WITHOUT ROWID";
    const char* upsert =
        "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if (sqlite3_open(file.c_str(), &raw_) != SQLITE_OK ||
        sqlite3_exec(raw_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(raw_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &raw_upsert_, nullptr) !=
            SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(raw_));
      return false;
    }
    return true;
  }
  /// The same row the store writes, straight through SQLite.
  void raw_upsert(const char* key, double value) {
    sqlite3_bind_text(raw_upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(raw_upsert_, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(raw_upsert_, 3, value);
    sqlite3_step(raw_upsert_);
    sqlite3_reset(raw_upsert_);
  }

 private:
  std::filesystem::path dir_;
  StoreOpening opening_;
  sqlite3* raw_ = nullptr;
  sqlite3_stmt* raw_upsert_ = nullptr;
};

void BM_SetFloatOnExistingKey(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.on_disk(state)) return;
  Store& store = scratch.store();
  float cash = 0.0f;
  store.set_float("Totalcash", cash);
  for (auto _ : state) {
    cash += 0.5f;
    store.set_float("Totalcash", cash);
  }
  benchmark::DoNotOptimize(store.get_float("Totalcash"));
}
BENCHMARK(BM_SetFloatOnExistingKey);

// The same row written straight through SQLite, alone as the store's write above is.
void BM_RawUpsertOnExistingKey(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.open_raw(state)) return;
  float cash = 0.0f;
  scratch.raw_upsert("Totalcash", cash);
  for (auto _ : state) {
    cash += 0.5f;
    scratch.raw_upsert("Totalcash", cash);
  }
}
BENCHMARK(BM_RawUpsertOnExistingKey);

// A store write and the raw upsert of the same row, taken in turns so both see the same disk.
// Medians, so that a stall of the disk caused by other programs does not decide the ratio:
//   store_us, raw_us: median time of one committed write; ratio: store_us / raw_us
//   store_mean_us, raw_mean_us: the means, stalls and checkpoints included
void BM_StoreWriteAgainstRawUpsert(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ScratchStore scratch;
  if (!scratch.on_disk(state) || !scratch.open_raw(state)) return;
  Store& store = scratch.store();
  float cash = 0.0f;
  store.set_float("Totalcash", cash);
  scratch.raw_upsert("Totalcash", cash);
  std::vector<double> in_store;
  std::vector<double> in_sqlite;
  in_store.reserve(1 << 16);
  in_sqlite.reserve(1 << 16);
  auto micros = [](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
  };
  for (auto _ : state) {
    cash += 0.5f;
    const Clock::time_point start = Clock::now();
    store.set_float("Totalcash", cash);
    const Clock::time_point middle = Clock::now();
    scratch.raw_upsert("Totalcash", cash);
    in_sqlite.push_back(micros(Clock::now() - middle));
    in_store.push_back(micros(middle - start));
  }
  auto mean = [](const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  };
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double store_us = median(in_store);
  const double raw_us = median(in_sqlite);
  state.counters["store_us"] = store_us;
  state.counters["raw_us"] = raw_us;
  state.counters["ratio"] = raw_us > 0.0 ? store_us / raw_us : 0.0;
  state.counters["store_mean_us"] = mean(in_store);
  state.counters["raw_mean_us"] = mean(in_sqlite);
}
BENCHMARK(BM_StoreWriteAgainstRawUpsert);

void BM_SetIntOnNewKey(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.on_disk(state)) return;
  Store& store = scratch.store();
  std::string key = "shelf_count_";
  const std::size_t stem = key.size();
  int i = 0;
  for (auto _ : state) {
    key.resize(stem);
    key += std::to_string(i);
    store.set_int(key, i);
    ++i;
  }
  benchmark::DoNotOptimize(store.has_key(key));
}
BENCHMARK(BM_SetIntOnNewKey);

}  // namespace
}  // namespace sk
