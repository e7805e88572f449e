/*
 * Holds the process's one ad network and supplies the do-nothing network used by default. The
 * stored pointer is never null, so callers use the reference without a check.
 */
#include "platform/services/ad_network.h"

#include <utility>

namespace sk {
namespace {
// Built on first use, so it also works when called during static initialisation.
std::shared_ptr<AdNetwork>& installed() {
  static std::shared_ptr<AdNetwork> network = std::make_shared<NullAdNetwork>();
  return network;
}
}  // namespace

std::string_view ad_kind_name(FullScreenAdKind kind) {
  switch (kind) {
    case FullScreenAdKind::app_open:
      return "app-open ad";
    case FullScreenAdKind::interstitial:
      return "interstitial ad";
    case FullScreenAdKind::rewarded:
      return "rewarded ad";
    case FullScreenAdKind::rewarded_interstitial:
      return "rewarded interstitial ad";
  }
  // Reached only by a value outside the enumerators.
  return "ad";
}

// The callback is dropped without being run, so nothing may depend on its arrival.
void NullAdNetwork::initialize(std::function<void()>) {}
void NullAdNetwork::load(FullScreenAdKind, std::string_view, AdLoadCallback) {}
void NullAdNetwork::set_events(AdId, FullScreenAdEvents) {}
bool NullAdNetwork::can_show(AdId) const {
  return false;
}
void NullAdNetwork::show(AdId, std::function<void()>) {}
AdId NullAdNetwork::create_banner(const BannerLayout&, std::string_view) {
  // A default id has value 0 and tests false.
  return {};
}
void NullAdNetwork::load_banner(AdId) {}
void NullAdNetwork::show_banner(AdId) {}
void NullAdNetwork::hide_banner(AdId) {}
void NullAdNetwork::destroy(AdId) {}
void NullAdNetwork::dispatch_events(double) {}

AdNetwork& ad_network() {
  return *installed();
}

void set_ad_network(std::shared_ptr<AdNetwork> network) {
  // The former network is destroyed here unless someone else still shares it.
  installed() = network ? std::move(network) : std::make_shared<NullAdNetwork>();
}

}  // namespace sk
