/*
 * Plays the intro by looking at what the scene shows and doing one thing about it on each turn of
 * a loop, until the closing cut-scene appears. Open purchase panels come first, then the seller's
 * talk, then the next active checkpoint, reached by car or on foot. No stage is remembered between
 * turns, so the scene alone sets the order. A step that does not come about within its time limit
 * is reported through the player.
 */
#include "app/autopilot/purchase_intro.h"

#include <cmath>

#include <fmt/format.h>

#include "app/player/floor_map.h"
#include "app/player/walker.h"

namespace sk::autopilot {

using player::FloorMap;
using player::Walker;
namespace {
constexpr const char* kWalker = "PlayableGame/Player/Walker";
constexpr const char* kWalkerEye = "PlayableGame/Player/Walker/Camera";
constexpr const char* kWalkKeys = "PlayableGame/Player/Controls/";
constexpr const char* kCarControls = "PlayableGame/CarControls";
constexpr const char* kCar = "PlayableGame/Car";
/// The opening is watched to its end about once in three runs, skipped otherwise.
constexpr int kWatchOpeningOneIn = 3;
}  // namespace

void PurchaseIntro::opening() {
  player_.set_step("the intro's opening cut-scene");
  if (player_.choices().range(0, kWatchOpeningOneIn) != 0) {
    player_.wait_for([&] { return player_.reachable("StartCutscene/Canvas/Skip"); }, 30.0,
                     "the skip button of the opening");
    player_.click("StartCutscene/Canvas/Skip");
  }
  // Skipped or watched, the opening is over only once the playable part shows.
  player_.wait_for([&] { return player_.shown("PlayableGame"); }, 60.0, "the end of the opening");
}

// Takes the first active child in the scene's order. Null means that the parent object is not
// there or that none of its checkpoints is active now.
GameObject* PurchaseIntro::next_checkpoint() {
  GameObject* points = player_.object_at(kCheckpoints);
  if (points == nullptr) return nullptr;
  for (const ObjectRef& point : points->children())
    if (point->active_in_hierarchy()) return point.get();
  return nullptr;
}

// Buys one thing at most and returns, so the loop in play() looks at the scene afresh before the
// next purchase.
bool PurchaseIntro::buy_what_is_offered() {
  if (player_.reachable("Canvas/BuyShopPanel/Buy")) {
    player_.set_step("buying the shop");
    player_.click("Canvas/BuyShopPanel/Buy");
    return true;
  }
  for (const char* panel :
       {"Canvas/BuyShelfPanel", "Canvas/BuyCashCounterPanel", "Canvas/BuyLaptopTablePanel"}) {
    if (!player_.shown(panel)) continue;
    player_.set_step(fmt::format("choosing a finish on {}", panel));
    const int finish = player_.choices().range(0, 3);
    player_.click(fmt::format("{}/Finish{}", panel, finish));
    return true;
  }
  return false;
}

void PurchaseIntro::walk_to(GameObject& checkpoint) {
  player_.set_step(fmt::format("walking to the checkpoint {}", checkpoint.name()));
  const std::string keys(kWalkKeys);
  Walker walker(player_, player_.require(kWalker), player_.require(kWalkerEye),
                {keys + "WalkForward", keys + "WalkLeft", keys + "WalkRight"});
  const FloorMap floor = FloorMap::of(player_.world(), &player_.require(kWalker));
  // The walk is over when the checkpoint is gone or inactive, not at a certain distance, so the
  // reference is taken before setting off and tested by both the walk and the wait after it.
  const ObjectRef point = checkpoint.ref();
  walker.walk_to(checkpoint.position(), floor, checkpoint.name(),
                 [&] { return !point || !point->active_in_hierarchy(); });
  // The walker may come to a stop just before the checkpoint switches off, hence this short extra
  // wait.
  player_.wait_for([&] { return !point || !point->active_in_hierarchy(); }, 2.0,
                   fmt::format("the checkpoint {} to take the player", checkpoint.name()));
}

void PurchaseIntro::drive_to(GameObject& checkpoint) {
  player_.set_step(fmt::format("driving to the checkpoint {}", checkpoint.name()));
  const ObjectRef point = checkpoint.ref();
  GameObject& car = player_.require(kCar);
  const std::string accelerate = std::string(kCarControls) + "/Accelerate";
  const std::string left = std::string(kCarControls) + "/SteerLeft";
  const std::string right = std::string(kCarControls) + "/SteerRight";
  const bool reached = player_.run_until(
      [&] {
        // Tested before the checkpoint's position is read, which is only done while it is still
        // active.
        if (!point || !point->active_in_hierarchy()) return true;
        const glm::vec3 ahead = car.forward();
        const glm::vec3 to = checkpoint.position() - car.position();
        // Which side the checkpoint is on, and how far round: the car steers that way.
        const float side = ahead.z * to.x - ahead.x * to.z;
        const float along = ahead.x * to.x + ahead.z * to.z;
        // The angle is in radians, positive to the right, and zero straight ahead. Facing +z with
        // the checkpoint 1 across in +x and 10 ahead, side is 1 and along is 10, which gives about
        // 0.1 and holds the right key. Within 0.05 either way both steering keys are let go, so
        // the car does not weave. A checkpoint behind makes along negative and the angle large, so
        // the car turns round.
        const float angle = std::atan2(side, along);
        player_.hold_key(accelerate, true);
        player_.hold_key(right, angle > 0.05f);
        player_.hold_key(left, angle < -0.05f);
        return false;
      },
      120.0);
  // Comes before the check for failure, so the accelerator and steering keys are let go whether
  // the car arrived or ran out of time.
  player_.release_all();
  if (!reached) player_.stuck(fmt::format("the car never reached {}", checkpoint.name()));
}

void PurchaseIntro::play() {
  opening();
  while (!player_.shown("EndCutscene")) {
    if (buy_what_is_offered()) continue;
    if (player_.shown("Canvas/TalkingPanel")) {
      player_.set_step("listening to the seller");
      player_.run(0.25);
      continue;
    }
    GameObject* point = next_checkpoint();
    if (point == nullptr) {
      player_.set_step("waiting for the next checkpoint");
      // The closing cut-scene also ends this wait, as after the last checkpoint no other need
      // appear.
      player_.wait_for([&] { return next_checkpoint() != nullptr || player_.shown("EndCutscene"); },
                       30.0, "a checkpoint to go to");
      continue;
    }
    // Visible car controls mean that the player is at the wheel; otherwise the same checkpoint is
    // walked to.
    if (player_.shown(kCarControls))
      drive_to(*point);
    else
      walk_to(*point);
  }
  player_.set_step("the intro's closing cut-scene");
}

}  // namespace sk::autopilot
