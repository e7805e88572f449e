#pragma once
// The HUD of a gameplay scene, found beside its gameplay manager as the scene files place it.
#include <gtest/gtest.h>

#include "core/gameplay_manager.h"
#include "core/hud.h"

namespace sk::test {

template <Mode M>
HudT<M>& hud_of(GameplayManager<M>& manager) {
  HudT<M>* hud = manager.game_object().template get_component<HudT<M>>();
  EXPECT_NE(hud, nullptr) << "no " << HudT<M>::kTypeName << " beside the gameplay manager";
  return *hud;
}

}  // namespace sk::test
