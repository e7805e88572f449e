/*
 * Keeps the process-wide ads state, one slot per full-screen kind and one view per banner
 * position, and drives the ad network with it. A full-screen request empties its slot, takes a
 * ticket and starts a load; the answer reaches `place_loaded_ad`, which stores the ad and attaches
 * the notifications that request the kind again after it closes. Showing reads the slot and asks
 * the network first. Two guards drop late answers: the ticket detects a newer request of the same
 * kind, the generation a reset of the whole state.
 */
#include "monetisation/ad_manager.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "monetisation/ads_generation.h"
#include "platform/services/host_platform.h"
#include "platform/services/log.h"

namespace sk {
namespace {

struct FullScreenSlot {
  AdId ad;
  std::uint64_t load_ticket = 0;  // the load whose answer this slot waits for; 0: none
};

struct AdsState {
  std::array<FullScreenSlot, kFullScreenAdKindCount> full_screen{};
  std::array<AdId, kBannerViewCount> banners{};
  AdUnitIds unit_ids;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
AdsState& state() {
  static AdsState ads;
  return ads;
}

// Outlives resets, so an answer to a load made before a reset is recognised as stale.
std::uint64_t g_last_ticket = 0;

// The enum value is the array index, so the kinds must run from 0 without gaps up to
// `kFullScreenAdKindCount` - 1.
FullScreenSlot& slot_of(FullScreenAdKind kind) {
  return state().full_screen[static_cast<std::size_t>(kind)];
}

AdId& view_of(BannerView view) {
  return state().banners[static_cast<std::size_t>(view)];
}

const std::string& unit_id_of(FullScreenAdKind kind) {
  const auto& ids = state().unit_ids;
  switch (kind) {
    case FullScreenAdKind::app_open:
      return ids.app_open;
    case FullScreenAdKind::interstitial:
      return ids.interstitial;
    case FullScreenAdKind::rewarded:
      return ids.rewarded;
    case FullScreenAdKind::rewarded_interstitial:
      return ids.rewarded_interstitial;
  }
  // Reached only by a value that has no case above; it keeps every path returning a valid
  // reference.
  return ids.interstitial;
}

const std::string& unit_id_of(BannerView view) {
  const auto& ids = state().unit_ids;
  return view == BannerView::native ? ids.native_banner : ids.banner;
}

void warn_missing_unit_id(std::string_view what) {
  Log::warning(fmt::format("ads: no ad unit id is set for the {}; it is not requested", what));
}

void request_full_screen(FullScreenAdKind kind) {
  auto& slot = slot_of(kind);
  // The held ad goes before the unit id is looked at, so a request without an id still leaves the
  // slot empty.
  if (slot.ad) {
    ad_network().destroy(slot.ad);
    slot.ad = {};
  }
  const auto& unit_id = unit_id_of(kind);
  if (unit_id.empty()) {
    // An earlier load may still be under way; with the ticket at 0 its answer no longer matches
    // and its ad is destroyed.
    slot.load_ticket = 0;
    warn_missing_unit_id(ad_kind_name(kind));
    return;
  }
  // Tickets start at 1, which keeps 0 free for "no load". If load 5 is under way and a second
  // request takes 6, answer 5 finds 6 in the slot and its ad is destroyed, while answer 6 is still
  // accepted.
  const std::uint64_t ticket = ++g_last_ticket;
  const std::uint64_t generation = ads_generation();
  // Stored before the load is started, so an answer delivered from inside that call would already
  // find its ticket.
  slot.load_ticket = ticket;
  ad_network().load(kind, unit_id, [kind, ticket, generation](const AdLoadResult& result) {
    // Tested before the slot is touched, because after a reset the slot belongs to the new state.
    if (generation != ads_generation()) return;
    auto& current = slot_of(kind);
    // A later request superseded this load, or it failed: its ad has no slot to go to.
    if (current.load_ticket != ticket || !result.ok()) {
      if (result.ad) ad_network().destroy(result.ad);
      // Only the awaited load may end the wait; a superseded answer has to leave the newer ticket
      // in place.
      if (current.load_ticket == ticket) current.load_ticket = 0;
      return;
    }
    AdManager::place_loaded_ad(kind, result.ad);
  });
}

/// Shows `ad` when the network says it can be shown; `on_reward` runs on the earned reward
/// unless the state was reset in between.
bool show_full_screen(AdId ad, std::function<void()> on_reward) {
  auto& network = ad_network();
  if (!ad || !network.can_show(ad)) return false;
  std::function<void()> reward;
  if (on_reward) {
    // The generation is captured when the ad is shown, not when it was loaded, so it is a reset
    // during the showing that cancels the reward.
    reward = [generation = ads_generation(), run = std::move(on_reward)] {
      if (generation == ads_generation()) run();
    };
  }
  // The ad stays in its slot while it is up. Its closing requests the kind again, and that request
  // destroys it.
  network.show(ad, std::move(reward));
  return true;
}

void show_app_open() {
  const AdId ad = slot_of(FullScreenAdKind::app_open).ad;
  // Repeats the tests of `show_full_screen` so that the log line is written only when the ad is
  // handed to the network.
  if (!ad || !ad_network().can_show(ad)) return;
  Log::info("App Open Show.....");
  show_full_screen(ad, {});
}

/// True when a new view was made.
bool request_banner(BannerView view) {
  // An existing view is kept and counts as not new, so repeated requests neither reload it nor
  // change its visibility.
  if (view_of(view)) return false;
  const auto& unit_id = unit_id_of(view);
  if (unit_id.empty()) {
    warn_missing_unit_id(banner_view_name(view));
    return false;
  }
  auto& network = ad_network();
  const AdId banner = network.create_banner(banner_layout(view), unit_id);
  // Nothing is stored on failure, so a later request tries again.
  if (!banner) return false;
  network.load_banner(banner);
  // Hidden right after the load is asked for, so the banner waits unseen until a show function is
  // called.
  network.hide_banner(banner);
  view_of(view) = banner;
  return true;
}

void show_banner(BannerView view) {
  if (const AdId banner = view_of(view)) ad_network().show_banner(banner);
}

void hide_banner(BannerView view) {
  if (const AdId banner = view_of(view)) ad_network().hide_banner(banner);
}

void destroy_banner(BannerView view) {
  auto& banner = view_of(view);
  if (!banner) return;
  ad_network().destroy(banner);
  banner = {};
}

// Ties a remote key to the address of the static switch it fills. Filling and resetting both walk
// the table, so a switch missing from it would be neither read nor reset.
struct RemoteSwitch {
  std::string_view key;
  bool* value;
};

// In the order the remote answer is read.
const std::array<RemoteSwitch, 7> kRemoteSwitches{{
    {"_adsEnabler", &AdManager::ads_enabled},
    {"Banner_Enabler", &AdManager::banner_ads_enabled},
    {"Enable_AppOpneOnGameStart", &AdManager::is_app_open_at_start_enabled},
    {"Enable_Reward", &AdManager::is_reward_enabled},
    {"Enable_InterstitialAds", &AdManager::is_interstitial_enabled},
    {"Enable_ExtraAds", &AdManager::extra_ads_enabled},
    {"Promo_Enable", &AdManager::promo_enabled},
}};

}  // namespace

void AdManager::request_app_open_ad() {
  request_full_screen(FullScreenAdKind::app_open);
}

bool AdManager::is_app_open_ad_available() {
  const AdId ad = slot_of(FullScreenAdKind::app_open).ad;
  // The expiry itself is already too late: an ad placed at 10:00 with the four-hour timeout is
  // available at 13:59 but not at 14:00.
  return ad && ad_network().can_show(ad) && AdClock::now() < app_open_expiry;
}

void AdManager::show_app_open_ad() {
  if (!is_app_open_at_start_enabled || !device_check_passes() || !is_app_open_ad_available())
    return;
  show_app_open();
}

void AdManager::show_app_open_ad_at_start() {
  if (!is_app_open_at_start_enabled || !device_check_passes()) return;
  show_app_open();
}

void AdManager::request_left_banner() {
  request_banner(BannerView::left);
}

void AdManager::request_right_smart_banner() {
  // Shows only a view made by this call, and with `banner_ads_enabled` off even that one stays
  // hidden.
  if (request_banner(BannerView::smart)) show_smart_banner();
}

void AdManager::request_centre_banner() {
  request_banner(BannerView::center);
}

void AdManager::request_native_banner() {
  if (device_check_passes()) request_banner(BannerView::native);
}

void AdManager::show_left_banner() {
  if (banner_ads_enabled) show_banner(BannerView::left);
}

void AdManager::show_smart_banner() {
  if (banner_ads_enabled) show_banner(BannerView::smart);
}

void AdManager::show_centre_banner() {
  if (banner_ads_enabled) show_banner(BannerView::center);
}

void AdManager::show_native_banner() {
  if (device_check_passes()) show_banner(BannerView::native);
}

void AdManager::hide_left_banner() {
  hide_banner(BannerView::left);
}
void AdManager::hide_smart_banner() {
  hide_banner(BannerView::smart);
}
void AdManager::hide_centre_banner() {
  hide_banner(BannerView::center);
}

void AdManager::hide_native_banner() {
  if (device_check_passes()) hide_banner(BannerView::native);
}

void AdManager::destroy_left_banner() {
  destroy_banner(BannerView::left);
}
void AdManager::destroy_right_banner() {
  destroy_banner(BannerView::smart);
}
void AdManager::destroy_centre_banner() {
  destroy_banner(BannerView::center);
}

void AdManager::destroy_native_ad() {
  if (device_check_passes()) destroy_banner(BannerView::native);
}

void AdManager::request_interstitial() {
  request_full_screen(FullScreenAdKind::interstitial);
}

void AdManager::show_interstitial() {
  if (!is_interstitial_enabled) return;
  show_full_screen(slot_of(FullScreenAdKind::interstitial).ad, {});
}

void AdManager::request_rewarded_interstitial() {
  request_full_screen(FullScreenAdKind::rewarded_interstitial);
}

void AdManager::show_rewarded_interstitial() {
  if (!device_check_passes()) return;
  show_full_screen(slot_of(FullScreenAdKind::rewarded_interstitial).ad,
                   [] { rewarded_interstitial_reward.raise(); });
}

void AdManager::request_rewarded_ad() {
  if (device_check_passes()) request_full_screen(FullScreenAdKind::rewarded);
}

void AdManager::show_rewarded_ad() {
  if (!device_check_passes()) return;
  show_full_screen(slot_of(FullScreenAdKind::rewarded).ad, [] { rewarded_ad_reward.raise(); });
}

void AdManager::set_switches_from_remote(const RemoteBoolReader& read) {
  assert(read && "set_switches_from_remote needs a reader for the remote answer");
  // Every switch is overwritten, so a value from an earlier answer does not survive; false is what
  // the reader is told to use as default.
  for (const auto& remote : kRemoteSwitches) *remote.value = read(remote.key, false);
}

void AdManager::place_loaded_ad(FullScreenAdKind kind, AdId ad) {
  auto& slot = slot_of(kind);
  // The placed ad is the newest: an answer still on its way is dropped when it comes.
  slot.load_ticket = 0;
  // Placing the ad that is already held must not destroy it. A null `ad` differs from a held one,
  // so it destroys that ad and leaves the slot empty.
  if (slot.ad && slot.ad != ad) ad_network().destroy(slot.ad);
  slot.ad = ad;
  if (!ad) return;
  // The lifetime counts from placement, not from the request, so the time spent loading does not
  // shorten it.
  if (kind == FullScreenAdKind::app_open) app_open_expiry = AdClock::now() + kAppOpenTimeout;
  // Despite their names these calls only attach notifications to the new ad; nothing has opened or
  // closed yet. Each kind gets the reload that matches its slot.
  switch (kind) {
    case FullScreenAdKind::app_open:
      on_app_open_event(ad);
      break;
    case FullScreenAdKind::interstitial:
      on_interstitial_closed(ad);
      break;
    case FullScreenAdKind::rewarded_interstitial:
      on_rewarded_interstitial_event(ad);
      break;
    case FullScreenAdKind::rewarded:
      on_rewarded_ad_closed(ad);
      break;
  }
}

void AdManager::place_banner_view(BannerView view, AdId banner) {
  auto& held = view_of(view);
  if (held && held != banner) ad_network().destroy(held);
  held = banner;
}

AdId AdManager::held_ad(FullScreenAdKind kind) {
  return slot_of(kind).ad;
}

AdId AdManager::banner_view(BannerView view) {
  return view_of(view);
}

void AdManager::set_ad_unit_ids(AdUnitIds ids) {
  state().unit_ids = std::move(ids);
}

const AdUnitIds& AdManager::ad_unit_ids() {
  return state().unit_ids;
}

bool AdManager::device_check_passes() {
  return HostPlatform::is_device();
}

void AdManager::reset_for_tests() {
  // Comes first so that callbacks which captured the old generation are already stale while the
  // rest is cleared.
  next_ads_generation();
  state() = AdsState{};
  // With no instance recorded, the next manager to awake takes the role instead of removing
  // itself.
  instance = {};
  for (const auto& remote : kRemoteSwitches) *remote.value = false;
  app_open_expiry = {};
  rewarded_ad_reward.clear();
  rewarded_interstitial_reward.clear();
  AdClock::set_source({});
}

}  // namespace sk
