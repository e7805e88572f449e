// What a frame of the shipped shop costs against Bullet alone running the same bodies, and
// what it allocates. Each pass plays a fresh shop frame by frame, each game frame followed by
// one frame of the bare physics built from the same scene. The play is the same in every pass
// (seeded, fixed frames), so each frame's time is taken as its fastest over the passes, which
// leaves out what other programs on the machine cost it. Counters:
//   game_us, bare_us: mean time of a frame; ratio: game_us / bare_us
//   allocs_per_frame: mean heap allocations of a game frame
//   steady_max_allocs: most allocations in a steady frame, one that made or destroyed no object
//     and brought no collider into the physics world or out of it
//   steady_share: share of steady frames
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"
#include "common/bare_physics.h"
#include "common/shop_scene.h"
#include "customers/queue_walkers/queue_walker_components.h"
#include "customers/queue_walkers/shopping_queue_walker.h"
#include "platform/actors/actor_components.h"
#include "platform/bodies/bodies_components.h"
#include "platform/bodies/collider.h"
#include "platform/bodies/physics_scene.h"

namespace sk::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Each frame's fastest time over the passes, and what the frames allocated.
class FrameRecord {
 public:
  explicit FrameRecord(std::size_t frames)
      : game_(frames, std::numeric_limits<double>::infinity()),
        bare_(frames, std::numeric_limits<double>::infinity()) {}

  void game(std::size_t frame, double seconds) { game_[frame] = std::min(game_[frame], seconds); }
  void bare(std::size_t frame, double seconds) { bare_[frame] = std::min(bare_[frame], seconds); }
  void allocations(std::uint64_t made, bool steady) {
    allocations_ += made;
    ++frames_played_;
    if (!steady) return;
    steady_max_ = std::max(steady_max_, made);
    ++steady_frames_;
  }

  void report(benchmark::State& state, bool with_bare) const {
    const auto frames = static_cast<double>(game_.size());
    const double game = sum(game_) / frames;
    state.counters["game_us"] = game * 1e6;
    if (with_bare) {
      const double bare = sum(bare_) / frames;
      state.counters["bare_us"] = bare * 1e6;
      state.counters["ratio"] = bare > 0.0 ? game / bare : 0.0;
    }
    const auto played = static_cast<double>(std::max<std::uint64_t>(frames_played_, 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / played;
    state.counters["steady_max_allocs"] = static_cast<double>(steady_max_);
    state.counters["steady_share"] = static_cast<double>(steady_frames_) / played;
  }

 private:
  static double sum(const std::vector<double>& times) {
    double total = 0.0;
    for (double t : times) total += t;
    return total;
  }

  std::vector<double> game_;
  std::vector<double> bare_;
  std::uint64_t allocations_ = 0;
  std::uint64_t frames_played_ = 0;
  std::uint64_t steady_max_ = 0;
  std::uint64_t steady_frames_ = 0;
};

/// One game frame, timed; returns what it allocated and whether its objects stayed the same.
std::pair<std::uint64_t, bool> play_frame(World& world, std::size_t frame, FrameRecord& record) {
  const std::size_t objects_before = world.object_count();
  const AllocationWatch watch;
  const Clock::time_point start = Clock::now();
  world.tick(ShopScene::kFrame);
  record.game(frame, seconds_since(start));
  return {watch.count(), world.object_count() == objects_before};
}

enum class Player { standing, at_till, walking };

/// Plays `frames` frames of `shop`, each followed by a frame of its bare physics.
void play_shop(ShopScene& shop, std::size_t frames, Player player, FrameRecord& record) {
  BarePhysics bare;
  bare.follow(shop.world(), shop.rays());
  for (std::size_t i = 0; i < frames; ++i) {
    if (player == Player::at_till) shop.work_the_till();
    if (player == Player::walking) shop.walk_the_floor();
    const auto [made, same_objects] = play_frame(shop.world(), i, record);
    const bool colliders_changed = bare.follow(shop.world(), shop.rays());
    record.allocations(made, same_objects && !colliders_changed);
    const Clock::time_point start = Clock::now();
    bare.frame(ShopScene::kFrame);
    record.bare(i, seconds_since(start));
    benchmark::DoNotOptimize(bare.saw_something());
  }
}

constexpr int kPasses = 5;

// The shop closed and empty, the player standing still: 50 seconds.
void BM_IdleShopFrame(benchmark::State& state) {
  constexpr std::size_t kFrames = 3000;
  FrameRecord record(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    ShopScene shop;
    shop.make_idle();
    state.ResumeTiming();
    play_shop(shop, kFrames, Player::standing, record);
  }
  record.report(state, true);
}
BENCHMARK(BM_IdleShopFrame)->Iterations(kPasses)->Unit(benchmark::kMillisecond);

// Open, 48 items on the shelves, `state.range(0)` boxes on the floor, three customers walking
// and the player as `player` says: 30 seconds.
void play_busy_shop(benchmark::State& state, Player player) {
  constexpr std::size_t kFrames = 1800;
  FrameRecord record(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    ShopScene shop;
    const int boxes = static_cast<int>(state.range(0));
    if (player == Player::walking)
      shop.make_walking(boxes);
    else
      shop.make_busy(boxes);
    state.ResumeTiming();
    play_shop(shop, kFrames, player, record);
  }
  record.report(state, true);
}

// The player scanning at the till, where no view ray is cast.
void BM_BusyShopFrame(benchmark::State& state) {
  play_busy_shop(state, Player::at_till);
}
BENCHMARK(BM_BusyShopFrame)->Arg(6)->Arg(50)->Iterations(kPasses)->Unit(benchmark::kMillisecond);

// The player on the floor, walking from shelf to box and looking at each, so the view ray is
// cast every frame.
void BM_WalkingShopFrame(benchmark::State& state) {
  play_busy_shop(state, Player::walking);
}
BENCHMARK(BM_WalkingShopFrame)->Arg(6)->Arg(50)->Iterations(kPasses)->Unit(benchmark::kMillisecond);

// The view ray alone, as the game casts it (through the world's physics, the hit led back to
// its objects) against Bullet's own closest-hit ray test with the same mask on the very same
// Bullet world: the walking player's rays over the shop with 50 boxes, each cast many times.
// Counters: game_ns, bullet_ns per ray (the fastest of the passes); ratio: game / bullet.
void BM_ViewRay(benchmark::State& state) {
  ShopScene shop;
  shop.make_walking(50);
  std::vector<ViewLine> looks;
  for (int i = 0; i < 240; ++i) {
    shop.walk_the_floor();
    shop.frame();
    if (const std::optional<ViewLine> v = shop.view()) looks.push_back(*v);
  }
  if (looks.empty()) {
    state.SkipWithError("the walking player cast no view ray");
    return;
  }
  PhysicsScene& physics = PhysicsScene::of(shop.world());
  constexpr int kRounds = 50;
  double game_best = std::numeric_limits<double>::infinity();
  double bullet_best = std::numeric_limits<double>::infinity();
  int agreed = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    int game_hits = 0;
    for (int r = 0; r < kRounds; ++r)
      for (const ViewLine& v : looks)
        game_hits += physics.raycast(v.eye, v.direction, v.range) ? 1 : 0;
    game_best = std::min(game_best, seconds_since(start));
    start = Clock::now();
    int bullet_hits = 0;
    for (int r = 0; r < kRounds; ++r)
      for (const ViewLine& v : looks)
        bullet_hits += bullet_closest_hit(physics.physics(), v) ? 1 : 0;
    bullet_best = std::min(bullet_best, seconds_since(start));
    agreed += game_hits == bullet_hits ? 1 : 0;
  }
  const double rays = static_cast<double>(kRounds) * static_cast<double>(looks.size());
  state.counters["game_ns"] = game_best / rays * 1e9;
  state.counters["bullet_ns"] = bullet_best / rays * 1e9;
  state.counters["ratio"] = game_best / bullet_best;
  state.counters["same_hits"] =
      static_cast<double>(agreed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ViewRay)->Iterations(kPasses)->Unit(benchmark::kMillisecond);

// Figures walking the bill line's stations and looking around for one another at each
// arrival, with one who stands by a station: 60 seconds, for what it allocates.
void BM_QueueWalkersFrame(benchmark::State& state) {
  constexpr std::size_t kFrames = 3600;
  constexpr int kCustomerLayer = 8;
  FrameRecord record(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    World world;
    register_actor_components(world.registry());
    register_bodies_components(world.registry());
    register_queue_walkers(world.registry());
    auto point = [&](glm::vec3 at) -> GameObject& {
      GameObject& o = world.create_object("point");
      o.set_position(at);
      return o;
    };
    auto figure = [&](glm::vec3 at) -> GameObject& {
      GameObject& o = point(at);
      o.set_active(false);
      o.set_layer(kCustomerLayer);
      o.add_component<SphereCollider>().radius = 0.3f;
      return o;
    };
    const ObjectRef line = point({4, 0, 4}).ref();
    std::vector<ObjectRef> stations;
    for (glm::vec3 at : {glm::vec3(8, 0, 0), glm::vec3(8, 0, 8), glm::vec3(16, 0, 8)})
      stations.push_back(point(at).ref());
    figure({16, 0, 9.5f}).set_active(true);  // stands by the last station
    for (int i = 0; i < 4; ++i) {
      GameObject& walker = figure({static_cast<float>(-3 * i), 0, 0});
      walker.add_component<NavMeshAgent>();
      auto& row = walker.add_component<ShoppingQueueWalker>();
      row.product_point = point({0, 0, 4}).ref();
      row.payment_line = line;
      row.payment_stations = stations;
      row.customer_layer = 1 << kCustomerLayer;
      walker.set_active(true);
    }
    // Everyone under way before the frames are counted.
    for (int i = 0; i < 600; ++i) world.tick(ShopScene::kFrame);
    state.ResumeTiming();
    for (std::size_t i = 0; i < kFrames; ++i) {
      const auto [made, same_objects] = play_frame(world, i, record);
      record.allocations(made, same_objects);
    }
  }
  record.report(state, false);
}
BENCHMARK(BM_QueueWalkersFrame)->Iterations(kPasses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk::bench
