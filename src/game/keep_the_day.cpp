/*
 * Finds the running shop through each mode's GameplayManager instance and pauses it through the
 * SceneExitsT on the same object.
 */
#include "game/keep_the_day.h"

#include "core/gameplay_manager.h"
#include "scenes/scene_exits.h"

namespace sk {
namespace {

template <Mode M>
bool pause_shop() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return false;
  auto* exits = manager->game_object().template get_component<SceneExitsT<M>>();
  if (exits == nullptr) return false;
  exits->pause();
  return true;
}

}  // namespace

bool keep_the_day() {
  // Both calls are made before the results are joined, since || alone would skip the second.
  const bool grocery = pause_shop<Mode::grocery>();
  const bool electronics = pause_shop<Mode::electronics>();
  return grocery || electronics;
}

}  // namespace sk
