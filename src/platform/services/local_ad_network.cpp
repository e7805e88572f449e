/*
 * Simulates an ad network on a clock that moves only when dispatch_events is told of elapsed time.
 * Requests change state at once or queue a call with a due time, and each dispatch runs the calls
 * that have come due, so callbacks never run inside the request that caused them. Queued calls
 * about an existing ad carry its id and look it up again when they run, because the ad may have
 * been destroyed meanwhile. Full-screen ads and banners draw ids from one counter, and at most one
 * full-screen ad is up at a time.
 */
#include "platform/services/local_ad_network.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/services/log.h"

namespace sk {
namespace {
// Game seconds are summed frame by frame; a wait of exactly one second must not miss its frame
// by a rounding error.
constexpr double kTimeSlack = 1e-9;

// NaN fails the comparisons, so it is refused too. Only asserts use this, and they vanish under
// NDEBUG, hence the attribute.
[[maybe_unused]] bool is_rate(float rate) {
  return rate >= 0.0f && rate <= 1.0f;
}
[[maybe_unused]] bool is_wait(double seconds) {
  return std::isfinite(seconds) && seconds >= 0.0;
}
}  // namespace

// The seed is read from settings_, not from the parameter, which has been moved from by then;
// settings_ must stay declared before random_.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
  assert(is_rate(settings_.fill_rate) && is_rate(settings_.show_failure_rate) &&
         is_rate(settings_.reward_rate) && "Rates of the local ad network go from 0 to 1");
  assert(is_wait(settings_.initialize_seconds) && is_wait(settings_.load_seconds) &&
         is_wait(settings_.closable_after_seconds) &&
         "Times of the local ad network are 0 or more seconds");
}

void LocalAdNetwork::initialize(std::function<void()> on_complete) {
  if (settings_.app_id.empty()) {
    Log::error("local ad network: no app id is set, so it never gets ready");
    return;
  }
  if (on_complete) on_initialized_.push_back(std::move(on_complete));
  if (initialized_) {
    // Already up: the completion still comes from a dispatch, like every other callback.
    post(0.0, [this] {
      // The list is emptied before the calls run, so one of them may call initialize again. Two
      // requests in one frame post two calls: the first runs both completions, the second finds
      // none.
      for (auto& done : std::exchange(on_initialized_, {})) done();
    });
    return;
  }
  if (initializing_) return;
  initializing_ = true;
  post(settings_.initialize_seconds, [this] {
    // Set before the completions run, so that a load they make is accepted.
    initialized_ = true;
    initializing_ = false;
    for (auto& done : std::exchange(on_initialized_, {})) done();
  });
}

void LocalAdNetwork::load(FullScreenAdKind kind, std::string_view unit_id,
                          AdLoadCallback on_loaded) {
  ++loads_requested_;
  if (!initialized_) {
    post(0.0, [answer = std::move(on_loaded)] {
      if (answer) answer(AdLoadResult{{}, "the ad network is not initialised"});
    });
    return;
  }
  post(settings_.load_seconds,
       [this, kind, unit = std::string(unit_id), answer = std::move(on_loaded)] {
         AdLoadResult result;
         if (chance(settings_.fill_rate)) {
           result.ad = next_id();
           // Stored before the answer goes out, so the callback can set events or show the ad
           // right away.
           ads_.emplace(result.ad.value, FullScreenAd{kind, unit, false, {}, {}});
         } else {
           result.error = "no fill";
         }
         if (answer) answer(result);
       });
}

void LocalAdNetwork::set_events(AdId ad, FullScreenAdEvents events) {
  if (const auto found = ads_.find(ad.value); found != ads_.end())
    found->second.events = std::move(events);
}

bool LocalAdNetwork::can_show(AdId ad) const {
  const auto found = ads_.find(ad.value);
  return found != ads_.end() && !found->second.shown;
}

void LocalAdNetwork::show(AdId ad, std::function<void()> on_earned_reward) {
  const auto found = ads_.find(ad.value);
  if (found == ads_.end()) return;
  FullScreenAd& shown = found->second;
  auto fail = [this, ad](std::string reason) {
    post(0.0, [this, ad, reason = std::move(reason)] {
      const auto still = ads_.find(ad.value);
      if (still == ads_.end()) return;
      // A copy, since the callback may destroy the ad that holds it.
      const auto failed = still->second.events.failed_to_show;
      if (failed) failed(reason);
    });
  };
  if (shown.shown) return fail("the ad was shown before");
  // Set before the remaining checks, so a failed attempt uses the ad up as well and can_show turns
  // false.
  shown.shown = true;
  if (showing_) return fail("another ad is on the screen");
  if (chance(settings_.show_failure_rate)) return fail("the ad could not be presented");
  shown.on_earned_reward = std::move(on_earned_reward);
  const bool rewarded = shown.kind == FullScreenAdKind::rewarded ||
                        shown.kind == FullScreenAdKind::rewarded_interstitial;
  showing_ = ShownAd{ad, shown.kind, shown.unit_id, now_, rewarded};
  post(0.0, [this, ad] {
    const auto still = ads_.find(ad.value);
    if (still == ads_.end()) return;
    const auto opened = still->second.events.opened;
    if (opened) opened();
  });
}

bool LocalAdNetwork::can_close() const {
  return showing_ && now_ - showing_->shown_at + kTimeSlack >= settings_.closable_after_seconds;
}

bool LocalAdNetwork::close() {
  if (!can_close()) return false;
  const AdId ad = showing_->ad;
  const bool earned = showing_->gives_reward && chance(settings_.reward_rate);
  // The screen is free from here on, so another ad can be shown before the closed notification
  // arrives.
  showing_.reset();
  post(0.0, [this, ad, earned] {
    const auto still = ads_.find(ad.value);
    if (still == ads_.end()) return;
    // Copies: either call may destroy the ad.
    const auto reward = earned ? still->second.on_earned_reward : std::function<void()>{};
    const auto closed = still->second.events.closed;
    if (reward) reward();
    if (closed) closed();
  });
  return true;
}

AdId LocalAdNetwork::create_banner(const BannerLayout& layout, std::string_view unit_id) {
  const AdId banner = next_id();
  banners_.emplace(banner.value, Banner{banner, layout, std::string(unit_id), false, false});
  return banner;
}

void LocalAdNetwork::load_banner(AdId banner) {
  if (banners_.count(banner.value) == 0 || !initialized_) return;
  post(settings_.load_seconds, [this, banner] {
    const auto found = banners_.find(banner.value);
    // Each answer replaces the last: a reload without fill empties a banner that had an ad.
    // Visibility is kept apart, so a banner shown before its load appears once filled.
    if (found != banners_.end()) found->second.filled = chance(settings_.fill_rate);
  });
}

void LocalAdNetwork::show_banner(AdId banner) {
  if (const auto found = banners_.find(banner.value); found != banners_.end())
    found->second.visible = true;
}

void LocalAdNetwork::hide_banner(AdId banner) {
  if (const auto found = banners_.find(banner.value); found != banners_.end())
    found->second.visible = false;
}

void LocalAdNetwork::destroy(AdId ad) {
  banners_.erase(ad.value);
  ads_.erase(ad.value);
  // An ad destroyed while up leaves the screen without notifications.
  if (showing_ && showing_->ad == ad) showing_.reset();
}

std::vector<LocalAdNetwork::Banner> LocalAdNetwork::banners() const {
  std::vector<Banner> views;
  for_each_banner([&views](const Banner& view) { views.push_back(view); });
  return views;
}

bool LocalAdNetwork::any_banner_shown() const {
  for (const auto& [id, view] : banners_)
    if (view.filled && view.visible) return true;
  return false;
}

void LocalAdNetwork::dispatch_events(double elapsed_seconds) {
  // Calls see the time after the whole step: after a step of 3 seconds from 0, a load due at 1 is
  // answered with the clock at 3, and a 1-second load made from its callback is due at 4.
  now_ += elapsed_seconds;
  // Calls posted while these run wait for the next dispatch, even when already due.
  std::vector<Pending> due;
  std::vector<Pending> waiting;
  for (auto& call : std::exchange(pending_, {}))
    (call.due <= now_ + kTimeSlack ? due : waiting).push_back(std::move(call));
  pending_ = std::move(waiting);
  // std::sort keeps no order among equals, so the posting number decides: an ad's opened call,
  // posted first, runs before a closed call due at the same time.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& call : due) call.run();
}

void LocalAdNetwork::post(double delay, std::function<void()> call) {
  pending_.push_back({now_ + delay, ++posted_, std::move(call)});
}

bool LocalAdNetwork::chance(float rate) {
  // Rates of 0 and 1 are certain and draw no number, so they do not shift the random sequence for
  // other chances.
  if (rate <= 0.0f) return false;
  if (rate >= 1.0f) return true;
  return random_.range(0.0f, 1.0f) < rate;
}

}  // namespace sk
