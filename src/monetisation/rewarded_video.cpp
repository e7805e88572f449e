#include "monetisation/rewarded_video.h"

#include "monetisation/ads_manager.h"

namespace sk {

void ask_for_rewarded_ad(RewardHandler handler) {
  AdsManager::_rewardedAdReward.remove(handler.key);
  AdsManager::_rewardedAdReward.add(std::move(handler));
  AdsManager::ShowRewardedAd();
}

void take_off_reward_event(const RewardHandlerKey& key) {
  if (AdsManager::isRewardEnable) AdsManager::_rewardedAdReward.remove(key);
}

}  // namespace sk
