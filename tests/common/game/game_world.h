#pragma once
// A world with the game's components, the shipped content and a store in memory: the small
// shop every game test starts from.
#include <string_view>

#include "core/mode.h"
#include "platform/runtime/world.h"
#include "platform/store/memory_store.h"

namespace sk::test {

class GameWorld {
 public:
  GameWorld();
  World& world() { return world_; }
  /// The store the world runs on: its own in memory, unless a test gave it another.
  Store& store() { return world_.store(); }

  /// Loads a scene of the shipped content; fails the test when it cannot load.
  void load(std::string_view scene);
  /// Loads the gameplay scene of `mode`.
  void open_gameplay(Mode mode);
  /// Steps `seconds` of game time in frames of `frame` seconds.
  void run(double seconds, double frame = 1.0 / 60.0);

 private:
  MemoryStore store_;
  World world_;
};

/// Marks the mode's guide as over, with the level and energy its runs left behind.
void finish_guide(Store& store, Mode mode);

}  // namespace sk::test
