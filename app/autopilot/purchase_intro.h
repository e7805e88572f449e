#pragma once
// The electronics shop's purchase intro, played through: the opening cut-scene (skipped, or
// watched), the walk to the car, the drive to the shop, the talk with the seller, the shop and
// its furniture bought in finishes the seed chooses, and the closing cut-scene.
#include "app/player/player.h"

namespace sk::autopilot {

using player::Player;

class PurchaseIntro {
 public:
  static constexpr const char* kCheckpoints = "PlayableGame/Checkpoints";

  explicit PurchaseIntro(Player& player) : player_(player) {}

  /// From the intro's start until it hands over to the gameplay scene's loading screen.
  void play();

 private:
  void opening();
  /// The next checkpoint the scene shows, or null.
  GameObject* next_checkpoint();
  /// A purchase panel is open: buys what it offers; false when none is.
  bool buy_what_is_offered();
  void walk_to(GameObject& checkpoint);
  void drive_to(GameObject& checkpoint);

  Player& player_;
};

}  // namespace sk::autopilot
