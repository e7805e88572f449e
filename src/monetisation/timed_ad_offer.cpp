/*
 * Counts down to an offer panel, opens it once and then stands still until an answer restarts it.
 * `update` works only while `is_running` is set: opening the panel clears it, and either answer or
 * enabling the component sets it again. The interval is kept in the store under the mode's key, so
 * a longer wait outlives the scene.
 */
#include "monetisation/timed_ad_offer.h"

#include "core/stored_keys.h"
#include "monetisation/ad_manager.h"
#include "monetisation/reward_grants.h"
#include "monetisation/rewarded_video.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
float TimedAdOfferT<M>::stored_interval(float first) const {
  return world().store().get_float(keys_for(M).ad_offer_delay, first);
}

template <Mode M>
void TimedAdOfferT<M>::on_enable() {
  is_running = true;
  seconds_remaining = stored_interval(kFirstInterval);
}

template <Mode M>
bool TimedAdOfferT<M>::may_come_now() const {
  if (world().store().get_int(keys_for(M).guide_over) != 1) return false;
  for (const ObjectRef& other : quiet_while)
    if (other && other->active_in_hierarchy()) return false;
  return true;
}

template <Mode M>
void TimedAdOfferT<M>::update() {
  if (!is_running) return;
  // The frame that takes the count to zero still returns, so the panel opens on the next update at
  // the earliest; after that the conditions are tried again each frame until they allow it.
  if (seconds_remaining > 0.0f) {
    seconds_remaining -= world().delta_time();
    return;
  }
  if (!may_come_now()) return;
  if (GameObject* panel = offer_panel.get()) panel->set_active(true);
  is_running = false;
}

template <Mode M>
void TimedAdOfferT<M>::next_offer_later(float first) {
  // The sum is stored before the second read, which therefore returns it and not its default: with
  // nothing stored, `first` 60 and an increment of 30, both the store and the countdown get 90.
  world().store().set_float(keys_for(M).ad_offer_delay, stored_interval(first) + delay_increment);
  seconds_remaining = stored_interval(kFirstInterval);
}

template <Mode M>
void TimedAdOfferT<M>::watch_offer_video() {
  next_offer_later(kFirstInterval);
  reward_cash();
  is_running = true;
  if (GameObject* panel = offer_panel.get()) panel->set_active(false);
}

template <Mode M>
void TimedAdOfferT<M>::show_offer_interstitial() {
  next_offer_later(kDismissFirstInterval);
  show_interstitial_for_reward();
  is_running = true;
  if (GameObject* panel = offer_panel.get()) panel->set_active(false);
}

template <Mode M>
void TimedAdOfferT<M>::reward_cash() {
  if (!AdManager::is_reward_enabled) {
    add_cash();
    return;
  }
  ask_for_rewarded_ad(reward_handler(*this, "add_cash", &TimedAdOfferT::add_cash));
}

template <Mode M>
void TimedAdOfferT<M>::add_cash() {
  // The key is built from the same name that `reward_cash` registers the handler with; the two
  // texts have to stay alike.
  take_off_reward_event(reward_key_of(*this, "add_cash"));
  grant_cash(world(), M, kRewardCash);
}

template <Mode M>
void TimedAdOfferT<M>::show_interstitial_for_reward() {
  if (AdManager::extra_ads_enabled) AdManager::show_interstitial();
}

template <Mode M>
void TimedAdOfferT<M>::visit(FieldVisitor& v) {
  v("seconds_remaining", seconds_remaining);
  v("is_running", is_running);
  v("delay_increment", delay_increment);
  v("offer_panel", offer_panel);
  v("quiet_while", quiet_while);
  v.method("watch_offer_video", [this] { watch_offer_video(); });
  v.method("show_offer_interstitial", [this] { show_offer_interstitial(); });
  v.method("reward_cash", [this] { reward_cash(); });
  v.method("add_cash", [this] { add_cash(); });
  v.method("show_interstitial_for_reward", [this] { show_interstitial_for_reward(); });
}

// The template bodies are in this file only, so a further mode needs a line here and one in the
// header.
template class TimedAdOfferT<Mode::grocery>;
template class TimedAdOfferT<Mode::electronics>;

}  // namespace sk
