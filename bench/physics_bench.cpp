// What physics costs a frame in a shop: the view ray and the tap ray among the shop's static
// colliders, and one fixed step with a pile of delivery boxes on the floor.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "platform/physics/physics_world.h"
#include "platform/services/log.h"

namespace sk {
namespace {

ColliderHandle add_static(PhysicsWorld& world, glm::vec3 at, glm::vec3 half, bool trigger = false) {
  ColliderDef def = default_collider_def();
  def.shape = box_shape(half);
  def.pose.position = at;
  def.is_trigger = trigger;
  return world.create_collider(def);
}

// A 30 x 20 shop: floor, four walls, rows of shelves with their boards and items, a counter,
// and trigger zones along the customers' route. About 500 static colliders.
void build_shop(PhysicsWorld& world, int statics) {
  int made = 0;
  auto add = [&](glm::vec3 at, glm::vec3 half) {
    if (made >= statics) return;
    add_static(world, at, half);
    ++made;
  };
  add({0, -0.5f, 0}, {15, 0.5f, 10});
  add({0, 2, 10}, {15, 2, 0.1f});
  add({0, 2, -10}, {15, 2, 0.1f});
  add({15, 2, 0}, {0.1f, 2, 10});
  add({-15, 2, 0}, {0.1f, 2, 10});
  add({10, 0.5f, -8}, {2, 0.5f, 0.5f});  // counter
  // Shelves: each a body, four boards and items on every board, until the budget is spent.
  int row = 0;
  while (made < statics) {
    for (int column = 0; column < 8 && made < statics; ++column) {
      const glm::vec3 base{-12.0f + 3.0f * static_cast<float>(column), 0,
                           -6.0f + 2.5f * static_cast<float>(row)};
      add(base + glm::vec3(0, 1, 0), {1, 1, 0.3f});
      for (int board = 0; board < 4; ++board) {
        const float height = 0.3f + 0.45f * static_cast<float>(board);
        add(base + glm::vec3(0, height, 0.35f), {1, 0.02f, 0.1f});
        for (int item = 0; item < 3; ++item) {
          add(base + glm::vec3(-0.6f + 0.6f * static_cast<float>(item), height + 0.1f, 0.35f),
              {0.08f, 0.08f, 0.08f});
        }
      }
    }
    row = (row + 1) % 6;
  }
  for (int zone = 0; zone < 6; ++zone) {
    add_static(world, {-12.0f + 4.0f * static_cast<float>(zone), 1, 8}, {1, 1, 1}, true);
  }
}

// Eye height, sweeping across the shop the way a player looks around.
std::vector<glm::vec3> view_directions() {
  std::vector<glm::vec3> directions;
  for (int i = 0; i < 64; ++i) {
    const float yaw = 6.2831853f * static_cast<float>(i) / 64.0f;
    const float pitch = -0.3f + 0.2f * std::sin(static_cast<float>(i));
    directions.push_back(glm::normalize(glm::vec3(std::sin(yaw), pitch, std::cos(yaw))));
  }
  return directions;
}

void BM_ViewRay(benchmark::State& state) {
  PhysicsWorld world;
  build_shop(world, 500);
  world.step(world.fixed_step());
  const std::vector<glm::vec3> directions = view_directions();
  const glm::vec3 eye{0, 1.6f, 0};
  const float range = state.range(0) == 0 ? kInfiniteDistance : static_cast<float>(state.range(0));
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const std::optional<RaycastHit> hit = world.raycast(eye, directions[next], range);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    next = (next + 1) % directions.size();
  }
  state.counters["hit_share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
// 5: the view ray's pick-up range; 0: the tap ray, unlimited.
BENCHMARK(BM_ViewRay)->Arg(5)->Arg(0);

void BM_StepWithFiftyBoxes(benchmark::State& state) {
  PhysicsWorld world;
  build_shop(world, static_cast<int>(state.range(0)));
  std::vector<BodyHandle> boxes;
  for (int i = 0; i < 50; ++i) {
    BodyDef def = default_body_def();
    // In the free corner past the shelves, beside the counter.
    def.pose.position = {11.2f + 0.7f * static_cast<float>(i % 5), 0.25f,
                         -6.0f + 0.7f * static_cast<float>(i / 5)};
    const BodyHandle body = world.create_body(def);
    ColliderDef part = default_collider_def();
    part.shape = box_shape(glm::vec3(0.25f));
    part.pose = def.pose;
    part.body = body;
    world.create_collider(part);
    boxes.push_back(body);
  }
  world.step(0.2f);
  std::vector<Contact> contacts;
  for (auto _ : state) {
    // Keep them awake, as just-delivered boxes are: settled boxes cost next to nothing.
    for (BodyHandle box : boxes) world.add_velocity_change(box, {0, 0, 0});
    benchmark::DoNotOptimize(world.step(world.fixed_step()));
    world.drain_contacts(contacts);
  }
}
// Boxes on a bare floor, then in the full shop.
BENCHMARK(BM_StepWithFiftyBoxes)->Arg(1)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk
