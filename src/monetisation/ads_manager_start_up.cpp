// The manager component's start-up and what follows from it: the remote answer applied, the
// network initialised, the staggered requests, and the reload of a kind after each of its
// full-screen ads.
#include <cstdint>

#include "monetisation/ads_generation.h"
#include "monetisation/ads_manager.h"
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

void AdsManager::awake() {
  // One manager serves the whole run; a second copy of the first scene brings another, which
  // switches itself off and goes.
  if (const AdsManager* alive = instance.get(); alive != nullptr && alive != this) {
    game_object().set_active(false);
    world().destroy(object());
    return;
  }
  instance = Ref<AdsManager>(this);
}

void AdsManager::start() {
  // The routines need the manager until the requests are sent; its state needs nothing.
  world().dont_destroy_on_load(object());
  if (ads_started_up()) return;
  ads_started_up() = true;
  start_routine(start_up(), "start_up");
}

Routine AdsManager::start_up() {
  const std::uint64_t generation = ads_generation();
  remote_config().fetch_completed().add([generation](const ConfigResponse& response) {
    if (generation == ads_generation()) apply_remote_config(response);
  });
  remote_config().fetch(UserAttributes{}, AppAttributes{});
  co_await wait_seconds(kRequestStepSeconds);
}

void AdsManager::apply_remote_config(const ConfigResponse& response) {
  // Only this start's answer from the server counts; a cached copy or the defaults leave every
  // switch as it is.
  if (response.origin != ConfigOrigin::server) return;
  set_switches_from_remote([](std::string_view key, bool default_value) {
    return remote_config().get_bool(key, default_value);
  });
  if (_adsEnabler) InitilizeAds();
}

void AdsManager::InitilizeAds() {
  // Our networks deliver every callback on the main thread by contract, and there is no
  // app to pause under a full-screen ad here: no options to set before the start.
  const std::uint64_t generation = ads_generation();
  ad_network().initialize([generation] {
    if (generation == ads_generation()) HandleInitCompleteAction();
  });
}

void AdsManager::HandleInitCompleteAction() {
  // Called from the network's dispatch at the start of a frame, on the main thread.
  AdsManager* manager = instance.get();
  if (manager == nullptr || !manager->game_object().active_in_hierarchy()) {
    Log::warning("ads: the network is ready but no ads manager is alive to request ads");
    return;
  }
  manager->start_routine(manager->AdsRequestSend(), "AdsRequestSend");
}

Routine AdsManager::AdsRequestSend() {
  co_await wait_seconds(kRequestStepSeconds);
  RequestAppOpenAd();
  co_await wait_seconds(kRequestStepSeconds);
  RequestNativeBannerAd();
  HideNativeBannerAd();
  co_await wait_seconds(kRequestStepSeconds);
  RequestBannerAdLeft();
  co_await wait_seconds(kRequestStepSeconds);
  RequestSmartBannerAdRight();
  co_await wait_seconds(kRequestStepSeconds);
  RequestBannerAdCenter();
  co_await wait_seconds(kRequestStepSeconds);
  RequestInterstitialAd();
  co_await wait_seconds(kRequestStepSeconds);
  RequestRewardedAd();
}

void AdsManager::HandleAppOpenEvents(AdId ad) {
  FullScreenAdEvents events = reload_on_close(RequestAppOpenAd);
  events.opened = [] {};  // nothing to do while it is up
  ad_network().set_events(ad, std::move(events));
}

void AdsManager::HandleInterstialAdClosed(AdId ad) {
  ad_network().set_events(ad, reload_on_close(RequestInterstitialAd));
}

void AdsManager::HandleRewardedInterstitialEvent(AdId ad) {
  ad_network().set_events(ad, reload_on_close(RequestRewardedInterstitialAd));
}

void AdsManager::HandleRewaededAdClosed(AdId ad) {
  ad_network().set_events(ad, reload_on_close(RequestRewardedAd));
}

void AdsManager::visit(FieldVisitor&) {}

}  // namespace sk
