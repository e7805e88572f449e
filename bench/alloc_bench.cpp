// What a steady frame of the shipped shop allocates, counted at the C allocator (see
// common/alloc_counter.h), and what the autopilot's play allocates a frame.
//
// A steady frame is one in which the shop's cast stays the same: no object made or destroyed
// and no collider switched on or off (a customer arriving, one leaving, an item taken from a
// shelf into a customer's hands or a scanned one going). Every other frame counts: customers
// walking their routes, taking items and queuing, the player scanning at the till or walking
// the floor and looking around (the view ray cast each frame), boxes resting on the floor.
// Each scene is warmed up first for a round of the player's walk, in which the shop's pools and
// caches and the physics' reach their size and each thing in view is met once. Counters:
//   steady_allocs: allocations in all steady frames; steady_max_allocs: most in one of them
//   steady_frames, frames: steady frames and all frames counted
//   allocs_per_frame: mean over every frame counted, steady or not
//   c_allocator: 1 when the C allocator itself is counted (0 under the sanitizers)
//   customers, banners: customers in the shop and banners on the screen at the end
// SK_TRACE_STEADY_ALLOCATIONS=1 prints the call stack of each allocation in the counted frames,
// each frame closed by a line that says whether it was steady; SK_TRACE_AUTOPILOT_ALLOCATIONS=N
// that of every Nth allocation of the autopilot's run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "app/autopilot/autopilot.h"
#include "common/alloc_counter.h"
#include "common/shop_scene.h"
#include "core/gameplay_manager.h"
#include "interaction/player_rig.h"
#include "monetisation/ad_manager.h"
#include "platform/bodies/collider.h"
#include "platform/controls/input_service.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/log.h"

namespace sk::bench {
namespace {

// A round of the player's walk (what the view falls on for the first time is looked up once),
// and time enough for the shop's pools and the physics' caches to reach their size.
constexpr double kWarmUpSeconds = 12.0;
constexpr std::size_t kCountedFrames = 3000;  // 50 seconds

bool tracing() {
  const char* flag = std::getenv("SK_TRACE_STEADY_ALLOCATIONS");
  return flag != nullptr && std::string(flag) == "1";
}

/// What the frame may change without being unsteady: it counts the live colliders as well as
/// the objects, so a pooled customer switched on is seen too.
struct Cast {
  std::size_t objects = 0;
  std::size_t colliders = 0;
  bool operator==(const Cast&) const = default;
};

void count_colliders(const GameObject& object, std::size_t& found) {
  if (!object.active_in_hierarchy()) return;
  for (const SlotId& id : object.component_ids())
    if (auto* c = dynamic_cast<const Collider*>(object.world().component(id)); c && c->handle())
      ++found;
  for (const ObjectRef& child : object.children())
    if (const GameObject* o = child.get()) count_colliders(*o, found);
}

Cast cast_of(World& world) {
  Cast cast{world.object_count(), 0};
  for (SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene))
      if (const GameObject* o = root.get()) count_colliders(*o, cast.colliders);
  return cast;
}

struct Tally {
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t steady_frames = 0;
  std::uint64_t steady_allocations = 0;
  std::uint64_t steady_max = 0;
  // What the scene held at the end: the customers in the shop, the banners on the screen.
  std::size_t customers = 0;
  std::size_t banners = 0;

  void add(std::uint64_t made, bool steady) {
    ++frames;
    allocations += made;
    if (!steady) return;
    ++steady_frames;
    steady_allocations += made;
    steady_max = std::max(steady_max, made);
  }

  void report(benchmark::State& state) const {
    const auto all = static_cast<double>(std::max<std::uint64_t>(frames, 1));
    state.counters["steady_allocs"] = static_cast<double>(steady_allocations);
    state.counters["steady_max_allocs"] = static_cast<double>(steady_max);
    state.counters["steady_frames"] = static_cast<double>(steady_frames);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / all;
    state.counters["c_allocator"] = counts_c_allocator() ? 1.0 : 0.0;
    state.counters["customers"] = static_cast<double>(customers);
    state.counters["banners"] = static_cast<double>(banners);
  }
};

/// The player's input for a frame of walking the floor: the walking stick forward and back in
/// turns, and the view swinging left and right and a little up and down, so the view ray sweeps
/// the shelves, the sign, the boxes and the customers. It comes round again every `kRound`.
class FloorWalk {
 public:
  static constexpr double kRound = 12.0;

  void step(InputSystem& input) {
    const double t = static_cast<double>(frame_++) / 60.0;
    const double phase = 2.0 * std::numbers::pi * t / kRound;
    input.stick_moved({0.0f, std::fmod(t, kRound / 2.0) < kRound / 4.0 ? 0.8f : -0.8f});
    input.pointer_moved(
        {static_cast<float>(4.0 * std::sin(phase)), static_cast<float>(std::sin(phase))});
  }

 private:
  std::uint64_t frame_ = 0;
};

enum class Scene { idle, till, floor };
enum class Ads { off, banners };

/// The remote switches that put the banners up and nothing else, then the splash and menu the
/// app starts with, which fetch them and bring the ad network up with its banner views.
void start_with_banners(ShopScene& shop) {
  std::ofstream(shop.session().data_dir() / "remote_config.json")
      << R"({"_adsEnabler": true, "Banner_Enabler": true})";
  if (!shop.session().open_first_scene()) {
    std::fprintf(stderr, "allocation benchmark: the splash did not load\n");
    std::exit(1);
  }
  shop.run(5.0);
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  const auto ads = static_cast<Ads>(state.range(1));
  const bool trace = tracing();
  Log::set_echo(false);
  Tally tally;
  for (auto _ : state) {
    state.PauseTiming();
    // Every switch starts off, as at a process start, whatever an earlier scene fetched.
    AdManager::reset_for_tests();
    ShopScene shop;
    if (ads == Ads::banners) start_with_banners(shop);
    FloorWalk walk;
    if (scene == Scene::idle) {
      shop.make_idle();
    } else {
      shop.make_busy(6);
      if (scene == Scene::floor) rig_of(*GameplayManager<Mode::grocery>::instance).leave_counter();
    }
    InputSystem& input = input_of(shop.world());
    const auto play = [&] {
      if (scene == Scene::till) shop.work_the_till();
      if (scene == Scene::floor) walk.step(input);
    };
    for (int i = 0; i < static_cast<int>(kWarmUpSeconds * 60.0); ++i) {
      play();
      shop.frame();
    }
    state.ResumeTiming();
    for (std::size_t i = 0; i < kCountedFrames; ++i) {
      play();
      const Cast before = cast_of(shop.world());
      trace_allocations(trace);
      const AllocationWatch watch;
      shop.frame();
      const std::uint64_t made = watch.count();
      trace_allocations(false);
      const bool steady = cast_of(shop.world()) == before;
      if (trace && made > 0)
        std::fprintf(stderr, "-- frame %zu: %llu, %s\n", i, static_cast<unsigned long long>(made),
                     steady ? "steady" : "not steady");
      tally.add(made, steady);
    }
    tally.customers = shop.customers();
    tally.banners = 0;
    shop.session().ads().for_each_banner([&](const LocalAdNetwork::Banner& banner) {
      if (banner.filled && banner.visible) ++tally.banners;
    });
  }
  tally.report(state);
  Log::set_echo(true);
}
BENCHMARK(BM_SteadyFrameAllocations)
    ->ArgNames({"scene", "ads"})
    ->ArgsProduct({{static_cast<int>(Scene::idle), static_cast<int>(Scene::till),
                    static_cast<int>(Scene::floor)},
                   {static_cast<int>(Ads::off), static_cast<int>(Ads::banners)}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

std::filesystem::path fresh_folder() {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("storekeeper-bench-allocations-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

// The autopilot from a fresh install through both shops, the chart and the checks included:
// every allocation of the run over its frames.
void BM_AutopilotAllocations(benchmark::State& state) {
  const char* every = std::getenv("SK_TRACE_AUTOPILOT_ALLOCATIONS");
  const std::uint64_t trace_every = every != nullptr ? std::strtoull(every, nullptr, 10) : 0;
  Log::set_echo(false);
  std::uint64_t allocations = 0;
  double frames = 0.0;
  for (auto _ : state) {
    const std::filesystem::path folder = fresh_folder();
    autopilot::Options options;
    options.session.data_dir = folder.string();
    options.customers = static_cast<int>(state.range(0));
    options.progress = nullptr;
    trace_allocations(trace_every > 0, trace_every);
    const AllocationWatch watch;
    const autopilot::Outcome out = autopilot::run(options);
    allocations += watch.count();
    trace_allocations(false);
    std::filesystem::remove_all(folder);
    if (out.stuck) {
      state.SkipWithError(out.stuck->what());
      break;
    }
    frames += std::round(out.game_seconds / options.frame_seconds);
  }
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0;
  state.counters["frames"] = frames;
  state.counters["c_allocator"] = counts_c_allocator() ? 1.0 : 0.0;
  Log::set_echo(true);
}
BENCHMARK(BM_AutopilotAllocations)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace sk::bench
