// What one committed store write costs the frame it happens in.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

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

 private:
  std::filesystem::path dir_;
  StoreOpening opening_;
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
