// One frame of a scene with 1,000 objects, each with a per-frame component.
#include <benchmark/benchmark.h>

#include "platform/runtime/world.h"

namespace {

class Spinner : public sk::Component {
 public:
  static constexpr const char* kTypeName = "Spinner";
  float angle = 0.0f;
  void update() override { angle += world().delta_time(); }
};

void BM_FrameWith1000Updaters(benchmark::State& state) {
  sk::World world;
  for (int i = 0; i < 1000; ++i) world.create_object("spinner").add_component<Spinner>();
  world.tick(1.0 / 60.0);  // every component starts
  for (auto _ : state) world.tick(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith1000Updaters);

}  // namespace
