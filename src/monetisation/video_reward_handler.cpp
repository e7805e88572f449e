/*
 * Pays cash or energy in two steps: a request method either calls its payout at once or hands it
 * to a rewarded ad as the handler, depending on AdsManager::isRewardEnable. The payout takes its
 * event off and then grants the amount. The menu's mode is read at the payout, not at the request.
 */
#include "monetisation/video_reward_handler.h"

#include "core/mode.h"
#include "core/stored_keys.h"
#include "monetisation/ads_manager.h"
#include "monetisation/reward_grants.h"
#include "monetisation/rewarded_video.h"
#include "platform/runtime/world.h"
#include "scenes/main_menu_manager.h"

namespace sk {
namespace {
Mode chosen_mode() {
  return mode_from_currentmode(MainMenu_Manager::currentmode);
}
}  // namespace

void VideoReward_Handler::start() {
  // Only the grocery's key: the gameplay managers start both modes' energy the same way.
  Store& store = world().store();
  const std::string& energy = keys_for(Mode::grocery).TotalEnergy;
  // Tests for the key and not the value, so energy spent down to a stored 0 is not refilled here.
  if (!store.has_key(energy)) store.set_float(energy, kFirstEnergy);
}

void VideoReward_Handler::RewardCash() {
  if (!AdsManager::isRewardEnable) {
    cashadd();
    return;
  }
  ask_for_rewarded_ad(reward_handler(*this, "cashadd", &VideoReward_Handler::cashadd));
}

void VideoReward_Handler::RewardEnergy() {
  if (!AdsManager::isRewardEnable) {
    Energyadd();
    return;
  }
  ask_for_rewarded_ad(reward_handler(*this, "Energyadd", &VideoReward_Handler::Energyadd));
}

void VideoReward_Handler::cashadd() {
  // Runs on the direct path too, where no ad was asked for. The name has to equal the one given to
  // reward_handler in RewardCash.
  take_off_reward_event(reward_key_of(*this, "cashadd"));
  grant_cash(world(), chosen_mode(), kRewardCash);
}

void VideoReward_Handler::Energyadd() {
  take_off_reward_event(reward_key_of(*this, "Energyadd"));
  grant_energy(world(), chosen_mode(), kRewardEnergy);
}

void VideoReward_Handler::visit(FieldVisitor& v) {
  v.method("RewardCash", [this] { RewardCash(); });
  v.method("RewardEnergy", [this] { RewardEnergy(); });
  v.method("cashadd", [this] { cashadd(); });
  v.method("Energyadd", [this] { Energyadd(); });
}

}  // namespace sk
