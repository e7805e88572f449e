/*
 * Puts a reward handler on the ads manager's event before asking for the video, and takes it off
 * again.
 */
#include "monetisation/rewarded_video.h"

#include "monetisation/ad_manager.h"

namespace sk {

void ask_for_rewarded_ad(RewardHandler handler) {
  // Removing first replaces the handler under this key and moves it last; `add` alone would keep
  // the old one.
  AdManager::rewarded_ad_reward.remove(handler.key);
  AdManager::rewarded_ad_reward.add(std::move(handler));
  AdManager::show_rewarded_ad();
}

void take_off_reward_event(const RewardHandlerKey& key) {
  if (AdManager::is_reward_enabled) AdManager::rewarded_ad_reward.remove(key);
}

}  // namespace sk
