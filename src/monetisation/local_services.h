#pragma once
// The outside services a front end runs the game with: the local ones, made from the
// services' settings and installed process-wide.
#include <memory>

#include "monetisation/services_settings.h"

namespace sk {

struct LocalServices {
  std::shared_ptr<LocalAdNetwork> ad_network;
  std::shared_ptr<LocalRemoteConfig> remote_config;
  std::shared_ptr<LocalPushMessaging> push_messaging;
};

/// Installs a local ad network, remote configuration and push messaging made from `settings`,
/// and the ad unit ids. The front end keeps the returned handles; the ad screen
/// (ad_screen.h) puts the network's ads on the screen.
LocalServices install_local_services(const ServicesSettings& settings);

/// Back to the null services and no unit ids: the game as on a device without network.
void uninstall_outside_services();

}  // namespace sk
