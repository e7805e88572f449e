#pragma once
// The chain of scenes as a player goes through it: the splash, the main menu and its mode
// choice, the grocery's cut-scene on a first entry, the electronics purchase intro on a first
// entry, each shop's day, and home to the menu after each.
#include <vector>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/run_record.h"
#include "app/player/player.h"

namespace sk::autopilot {

using player::Player;

class SceneChain {
 public:
  SceneChain(Player& player, MoneyAudit& audit, RunRecord& record)
      : player_(player), audit_(audit), record_(record) {}

  /// From the splash (already loaded) through `modes` in turn, `customers` served in each,
  /// back at the main menu at the end.
  void play(const std::vector<Mode>& modes, ShopGoal goal);

 private:
  /// Frames until the scene `name` runs with no loading screen up, then `settle` seconds more.
  void wait_for_scene(const std::string& name, double limit, double settle = 0.1);
  void choose(Mode mode);
  template <Mode M>
  void day(ShopGoal goal);

  Player& player_;
  MoneyAudit& audit_;
  RunRecord& record_;
};

}  // namespace sk::autopilot
