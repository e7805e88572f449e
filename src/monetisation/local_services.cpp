/*
 * Builds three local services from one settings object and puts them in process-wide slots; the
 * second function empties the same slots.
 */
#include "monetisation/local_services.h"

#include "monetisation/ad_manager.h"
#include "platform/services/ad_network.h"
#include "platform/services/push_messaging.h"
#include "platform/services/remote_config.h"

namespace sk {

LocalServices install_local_services(const ServicesSettings& settings) {
  LocalServices services{std::make_shared<LocalAdNetwork>(settings.ad_network),
                         std::make_shared<LocalRemoteConfig>(settings.remote_config),
                         std::make_shared<LocalPushMessaging>(settings.push_messaging)};
  // The ids go in ahead of the network, so this network is not installed while they are still
  // unset.
  AdManager::set_ad_unit_ids(settings.ad_unit_ids);
  set_ad_network(services.ad_network);
  set_remote_config(services.remote_config);
  set_push_messaging(services.push_messaging);
  // These handles share ownership of the very objects installed above.
  return services;
}

void uninstall_outside_services() {
  set_ad_network(nullptr);
  set_remote_config(nullptr);
  set_push_messaging(nullptr);
  AdManager::set_ad_unit_ids({});
}

}  // namespace sk
