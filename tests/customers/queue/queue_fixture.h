#pragma once
// A small floor for the queue walkers: figures with their navigation agents, scene points to
// walk to, and a clock stepped in frames of a tenth of a second.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "customers/queue_walkers/queue_walker_components.h"
#include "platform/actors/actor_components.h"
#include "platform/actors/nav_mesh_agent.h"
#include "platform/bodies/bodies_components.h"
#include "platform/runtime/world.h"

namespace sk::test {

class QueueFloor : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;

  QueueFloor() {
    register_actor_components(world.registry());
    register_bodies_components(world.registry());
    register_queue_walkers(world.registry());
  }

  GameObject& point(std::string name, glm::vec3 at) {
    GameObject& o = world.create_object(std::move(name));
    o.set_position(at);
    return o;
  }
  /// A figure with its agent, built switched off so the walker added next starts as set up;
  /// `go()` switches it on.
  GameObject& figure(std::string name, glm::vec3 at) {
    GameObject& o = point(std::move(name), at);
    o.set_active(false);
    o.add_component<NavMeshAgent>();
    return o;
  }
  /// Steps `seconds`; `each_frame` runs after every frame.
  void run(double seconds, const std::function<void()>& each_frame = {}) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      world.tick(kFrame);
      if (each_frame) each_frame();
    }
  }

  World world;
};

}  // namespace sk::test
