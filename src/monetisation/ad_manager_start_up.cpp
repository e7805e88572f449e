// The manager component's start-up and what follows from it: the remote answer applied, the
// network initialised, the staggered requests, and the reload of a kind after each of its
// full-screen ads.
#include <cstdint>

#include "monetisation/ad_manager.h"
#include "monetisation/ads_generation.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {

/// Runs `request` when a shown ad was closed or failed to show, unless the state was reset.
FullScreenAdEvents reload_on_close(void (*request)()) {
  auto again = [request, generation = ads_generation()] {
    if (generation == ads_generation()) request();
  };
  FullScreenAdEvents events;
  events.closed = again;
  events.failed_to_show = [again](std::string_view) { again(); };
  return events;
}

}  // namespace

void AdManager::awake() {
  // One manager serves the whole run; a second copy of the first scene brings another, which
  // switches itself off and goes.
  if (const AdManager* alive = instance.get(); alive != nullptr && alive != this) {
    game_object().set_active(false);
    world().destroy(object());
    return;
  }
  instance = Ref<AdManager>(this);
}

void AdManager::start() {
  // The routines need the manager until the requests are sent; its state needs nothing.
  world().dont_destroy_on_load(object());
  if (ads_started_up()) return;
  ads_started_up() = true;
  start_routine(start_up(), "start_up");
}

Routine AdManager::start_up() {
  const std::uint64_t generation = ads_generation();
  remote_config().fetch_completed().add([generation](const ConfigResponse& response) {
    if (generation == ads_generation()) apply_remote_config(response);
  });
  remote_config().fetch(UserAttributes{}, AppAttributes{});
  co_await wait_seconds(kRequestStepSeconds);
}

void AdManager::apply_remote_config(const ConfigResponse& response) {
  // Only this start's answer from the server counts; a cached copy or the defaults leave every
  // switch as it is.
  if (response.origin != ConfigOrigin::server) return;
  set_switches_from_remote([](std::string_view key, bool default_value) {
    return remote_config().get_bool(key, default_value);
  });
  if (ads_enabled) initialise_ads();
}

void AdManager::initialise_ads() {
  // Our networks deliver every callback on the main thread by contract, and there is no
  // app to pause under a full-screen ad here: no options to set before the start.
  const std::uint64_t generation = ads_generation();
  ad_network().initialize([generation] {
    if (generation == ads_generation()) on_ads_initialised();
  });
}

void AdManager::on_ads_initialised() {
  // Called from the network's dispatch at the start of a frame, on the main thread.
  AdManager* manager = instance.get();
  if (manager == nullptr || !manager->game_object().active_in_hierarchy()) {
    Log::warning("ads: the network is ready but no ads manager is alive to request ads");
    return;
  }
  manager->start_routine(manager->send_ad_requests(), "send_ad_requests");
}

Routine AdManager::send_ad_requests() {
  co_await wait_seconds(kRequestStepSeconds);
  request_app_open_ad();
  co_await wait_seconds(kRequestStepSeconds);
  request_native_banner();
  hide_native_banner();
  co_await wait_seconds(kRequestStepSeconds);
  request_left_banner();
  co_await wait_seconds(kRequestStepSeconds);
  request_right_smart_banner();
  co_await wait_seconds(kRequestStepSeconds);
  request_centre_banner();
  co_await wait_seconds(kRequestStepSeconds);
  request_interstitial();
  co_await wait_seconds(kRequestStepSeconds);
  request_rewarded_ad();
}

void AdManager::on_app_open_event(AdId ad) {
  FullScreenAdEvents events = reload_on_close(request_app_open_ad);
  events.opened = [] {};  // nothing to do while it is up
  ad_network().set_events(ad, std::move(events));
}

void AdManager::on_interstitial_closed(AdId ad) {
  ad_network().set_events(ad, reload_on_close(request_interstitial));
}

void AdManager::on_rewarded_interstitial_event(AdId ad) {
  ad_network().set_events(ad, reload_on_close(request_rewarded_interstitial));
}

void AdManager::on_rewarded_ad_closed(AdId ad) {
  ad_network().set_events(ad, reload_on_close(request_rewarded_ad));
}

void AdManager::visit(FieldVisitor&) {}

}  // namespace sk
