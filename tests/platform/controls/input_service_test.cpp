/*
 * Checks that the input system of a world is created once and that keys fed between two frames are
 * seen by components in the next.
 */
#include "platform/controls/input_service.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

/// Notes, each frame, whether R went down and whether it is held.
class KeyWatcher : public Component {
 public:
  static constexpr const char* kTypeName = "KeyWatcher";
  std::vector<std::pair<bool, bool>> frames;
  void update() override {
    const InputSystem& input = *world().service<InputSystem>();
    frames.emplace_back(input.keyboard().went_down(Key::r), input.keyboard().held(Key::r));
  }
};

TEST(InputService, KeysFedBetweenFramesReachComponentsInTheNextFrame) {
  World world;
  InputSystem& input = input_of(world);
  EXPECT_EQ(&input_of(world), &input) << "one input system per world";
  auto& watcher = world.create_object("W").add_component<KeyWatcher>();
  world.tick(0.1);
  input.key_down(Key::r);
  world.tick(0.1);
  world.tick(0.1);
  input.key_up(Key::r);
  world.tick(0.1);
  using F = std::pair<bool, bool>;
  // The press shows as going down in one frame and as held until the release: nothing, then down
  // and held, then held alone, then nothing.
  EXPECT_EQ(watcher.frames,
            (std::vector<F>{{false, false}, {true, true}, {false, true}, {false, false}}));
}

}  // namespace
}  // namespace sk
