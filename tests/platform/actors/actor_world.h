#pragma once
// A world with the actor components, an input system updated at the start of every frame, and
// a clock the tests step in fixed frames.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/actors/actor_components.h"
#include "platform/input/input_system.h"
#include "platform/runtime/world.h"

namespace sk::test {

class ActorWorld : public ::testing::Test {
 protected:
  ActorWorld() {
    register_actor_components(world.registry());
    world.add_hook(&input_hook_);
  }
  ~ActorWorld() override { world.remove_hook(&input_hook_); }

  /// A plain object standing at `at`: a waypoint, a destination, a figure.
  GameObject& point(std::string name, glm::vec3 at) {
    GameObject& o = world.create_object(std::move(name));
    o.set_position(at);
    return o;
  }
  /// Steps `seconds` in frames of `frame` seconds.
  void run(double seconds, double frame = 0.1) {
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) world.tick(frame);
  }

  World world;
  InputSystem& input = world.set_service(std::make_unique<InputSystem>());

 private:
  /// What the controls module's hook does for the game: input first in each frame.
  struct InputHook final : FrameHook {
    explicit InputHook(InputSystem& system) : input(system) {}
    int order() const override { return 0; }
    void before_update(World& /*world*/, double /*dt*/) override { input.update(); }
    InputSystem& input;
  };
  InputHook input_hook_{input};
};

}  // namespace sk::test
