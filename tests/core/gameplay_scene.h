#pragma once
// A gameplay scene of one mode as shipped, opened for the tests of its components.
#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/hud_of.h"
#include "core/gameplay_manager.h"
#include "core/hud.h"
#include "core/stored_keys.h"
#include "core/wallet.h"

namespace sk::test {

/// A gameplay scene of one mode, with the manager at hand.
template <class Shop>
class GameplayScene : public ::testing::Test {
 protected:
  static constexpr Mode kMode = Shop::value;
  using Manager = GameplayManager<kMode>;
  const StoredKeys& keys = keys_for(kMode);

  Manager& open() {
    game.open_gameplay(kMode);
    game.run(0.1);
    Manager* m = Manager::instance.get();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  /// Payments as the counter books them: through the wallet, which the HUD follows.
  void pay(int times, float bill = 1.0f) {
    for (int i = 0; i < times; ++i) Wallet(game.world(), kMode).take_payment(bill);
  }
  static HudT<kMode>& hud(Manager& m) { return hud_of(m); }
  static bool active(const ObjectRef& o) { return o && o->active_self(); }

  GameWorld game;
  Store& store = game.store();
};

}  // namespace sk::test
