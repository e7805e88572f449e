/*
 * Wires a world to its store, components and content, then loads scenes and steps time for the
 * tests.
 */
#include "common/game/game_world.h"

#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "game/game_components.h"
#include "game/game_session.h"

namespace sk::test {

GameWorld::GameWorld() {
  world_.set_store(&store_);
  register_game_components(world_.registry());
  world_.scenes().set_content_root(resolve_content_dir(std::nullopt));
}

void GameWorld::load(std::string_view scene) {
  // ASSERT_TRUE returns from this function only, so a caller carries on after a failed load unless
  // it checks.
  auto loaded = world_.scenes().load(scene);
  ASSERT_TRUE(loaded) << loaded.error();
}

void GameWorld::open_gameplay(Mode mode) {
  load(profile_of(mode).gameplay_scene);
}

void GameWorld::run(double seconds, double frame) {
  // Adding 0.5 rounds to the nearest whole frame, so a quotient such as 71.999 still gives 72
  // frames.
  const auto frames = static_cast<long>(seconds / frame + 0.5);
  for (long i = 0; i < frames; ++i) world_.tick(frame);
}

void finish_guide(Store& store, Mode mode) {
  const StoredKeys& k = keys_for(mode);
  store.set_int(k.guide_over, 1);
  // What the guide's runs have written by the time it ends.
  if (!store.has_key(k.level)) store.set_int(k.level, kFirstRunLevel);
  if (!store.has_key(k.energy)) store.set_float(k.energy, kFirstRunEnergy);
}

}  // namespace sk::test
