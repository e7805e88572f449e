/*
 * Pays cash or energy for a button press, either at once or through a handler handed to the
 * rewarded ad request. Both routes end in the same `add_` method, which first takes its reward
 * event off and then grants the amount, so a change to a payout belongs there.
 */
#include "monetisation/video_rewards.h"

#include "core/chosen_mode.h"
#include "core/mode.h"
#include "core/stored_keys.h"
#include "monetisation/ad_manager.h"
#include "monetisation/reward_grants.h"
#include "monetisation/rewarded_video.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {
// Read afresh at each payout, so a video pays the mode chosen when the reward arrives, not when
// the button was pressed.
Mode chosen_mode() {
  return mode_from_currentmode(ChosenMode::number);
}
}  // namespace

void VideoRewards::start() {
  // Only the grocery's key: the gameplay managers start both modes' energy the same way.
  Store& store = world().store();
  const std::string& energy = keys_for(Mode::grocery).energy;
  // Tests for the key and not the value: energy spent down to a stored 0 stays 0 on the next
  // start.
  if (!store.has_key(energy)) store.set_float(energy, kFirstEnergy);
}

void VideoRewards::reward_cash() {
  if (!AdManager::is_reward_enabled) {
    add_cash();
    return;
  }
  ask_for_rewarded_ad(reward_handler(*this, "add_cash", &VideoRewards::add_cash));
}

void VideoRewards::reward_energy() {
  if (!AdManager::is_reward_enabled) {
    add_energy();
    return;
  }
  ask_for_rewarded_ad(reward_handler(*this, "add_energy", &VideoRewards::add_energy));
}

void VideoRewards::add_cash() {
  take_off_reward_event(reward_key_of(*this, "add_cash"));
  grant_cash(world(), chosen_mode(), kRewardCash);
}

void VideoRewards::add_energy() {
  take_off_reward_event(reward_key_of(*this, "add_energy"));
  grant_energy(world(), chosen_mode(), kRewardEnergy);
}

void VideoRewards::visit(FieldVisitor& v) {
  v.method("reward_cash", [this] { reward_cash(); });
  v.method("reward_energy", [this] { reward_energy(); });
  v.method("add_cash", [this] { add_cash(); });
  v.method("add_energy", [this] { add_energy(); });
}

}  // namespace sk
