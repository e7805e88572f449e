// What a frame of the shipped shop costs against Bullet alone running the same bodies, and
// what it allocates. Each iteration plays one game frame, then one frame of the bare physics
// built from the same scene; the counters give both times and their ratio.
//   game_us, bare_us: mean time of a frame; ratio: game_us / bare_us
//   allocs_per_frame: mean heap allocations of a game frame
//   steady_max_allocs: most allocations in one frame that made or destroyed no object
#include <algorithm>
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"
#include "common/bare_physics.h"
#include "common/shop_scene.h"

namespace sk::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Plays the shop frame by frame beside its bare physics.
void measure(benchmark::State& state, ShopScene& shop, bool till) {
  BarePhysics bare;
  bare.follow(shop.world(), shop.eye(), shop.look(), shop.view_range());
  double game = 0.0;
  double physics = 0.0;
  std::uint64_t allocations = 0;
  std::uint64_t steady_max = 0;
  std::int64_t steady_frames = 0;
  for (auto _ : state) {
    if (till) shop.work_the_till();
    const std::size_t objects_before = shop.world().object_count();
    const AllocationWatch watch;
    const Clock::time_point start = Clock::now();
    shop.frame();
    game += seconds_since(start);
    const std::uint64_t made = watch.count();
    allocations += made;
    if (shop.world().object_count() == objects_before) {
      steady_max = std::max(steady_max, made);
      ++steady_frames;
    }

    bare.follow(shop.world(), shop.eye(), shop.look(), shop.view_range());
    const Clock::time_point bare_start = Clock::now();
    bare.frame(ShopScene::kFrame);
    physics += seconds_since(bare_start);
    benchmark::DoNotOptimize(bare.saw_something());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["game_us"] = game / frames * 1e6;
  state.counters["bare_us"] = physics / frames * 1e6;
  state.counters["ratio"] = physics > 0.0 ? game / physics : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["steady_max_allocs"] = static_cast<double>(steady_max);
  state.counters["steady_share"] = static_cast<double>(steady_frames) / frames;
  state.counters["bodies"] = static_cast<double>(bare.objects());
}

// The shop closed and empty, the player standing still.
void BM_IdleShopFrame(benchmark::State& state) {
  ShopScene shop;
  shop.make_idle();
  measure(state, shop, false);
}
BENCHMARK(BM_IdleShopFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Open, 48 items on the shelves, boxes on the floor, three customers walking and the player
// scanning at the till: 30 seconds of play.
void BM_BusyShopFrame(benchmark::State& state) {
  ShopScene shop;
  shop.make_busy(static_cast<int>(state.range(0)));
  measure(state, shop, true);
}
BENCHMARK(BM_BusyShopFrame)->Arg(6)->Arg(50)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk::bench
