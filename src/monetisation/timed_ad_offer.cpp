#include "monetisation/timed_ad_offer.h"

#include "core/stored_keys.h"
#include "monetisation/ads_manager.h"
#include "monetisation/reward_grants.h"
#include "monetisation/rewarded_video.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
float TimedAdOfferT<M>::stored_interval(float first) const {
  return world().store().get_float(keys_for(M).timeconsume, first);
}

template <Mode M>
void TimedAdOfferT<M>::on_enable() {
  timerIsRunning = true;
  timeRemaining = stored_interval(kFirstInterval);
}

template <Mode M>
void TimedAdOfferT<M>::update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0.0f) {
    timeRemaining -= world().delta_time();
    return;
  }
  if (GameObject* panel = panelads.get()) panel->set_active(true);
  timerIsRunning = false;
}

template <Mode M>
void TimedAdOfferT<M>::next_offer_later(float first) {
  world().store().set_float(keys_for(M).timeconsume, stored_interval(first) + increamenttime);
  timeRemaining = stored_interval(kFirstInterval);
}

template <Mode M>
void TimedAdOfferT<M>::Rewarded() {
  next_offer_later(kFirstInterval);
  RewardCash();
  timerIsRunning = true;
  if (GameObject* panel = panelads.get()) panel->set_active(false);
}

template <Mode M>
void TimedAdOfferT<M>::Intersial() {
  next_offer_later(kDismissFirstInterval);
  ShowInterAds();
  timerIsRunning = true;
  if (GameObject* panel = panelads.get()) panel->set_active(false);
}

template <Mode M>
void TimedAdOfferT<M>::RewardCash() {
  if (!AdsManager::isRewardEnable) {
    cashadd();
    return;
  }
  ask_for_rewarded_ad(reward_handler(*this, "cashadd", &TimedAdOfferT::cashadd));
}

template <Mode M>
void TimedAdOfferT<M>::cashadd() {
  take_off_reward_event(reward_key_of(*this, "cashadd"));
  grant_cash(world(), M, kRewardCash);
}

template <Mode M>
void TimedAdOfferT<M>::ShowInterAds() {
  if (AdsManager::_extraAdsEanbler) AdsManager::ShowInterstitialAd();
}

template <Mode M>
void TimedAdOfferT<M>::visit(FieldVisitor& v) {
  v("timeRemaining", timeRemaining);
  v("timerIsRunning", timerIsRunning);
  v("increamenttime", increamenttime);
  v("panelads", panelads);
  v.method("Rewarded", [this] { Rewarded(); });
  v.method("Intersial", [this] { Intersial(); });
  v.method("RewardCash", [this] { RewardCash(); });
  v.method("cashadd", [this] { cashadd(); });
  v.method("ShowInterAds", [this] { ShowInterAds(); });
}

template class TimedAdOfferT<Mode::grocery>;
template class TimedAdOfferT<Mode::electronics>;

}  // namespace sk
