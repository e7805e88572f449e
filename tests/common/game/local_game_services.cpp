/*
 * Writes the remote answer to a file in a temporary folder, then installs the local services
 * configured to read it.
 */
#include "common/game/local_game_services.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "monetisation/ad_manager.h"
#include "platform/services/host_platform.h"

namespace sk::test {

Switches every_switch(bool on) {
  return {{"_adsEnabler", on},   {"Banner_Enabler", on},         {"Enable_AppOpneOnGameStart", on},
          {"Enable_Reward", on}, {"Enable_InterstitialAds", on}, {"Enable_ExtraAds", on},
          {"Promo_Enable", on}};
}

LocalGameServices::LocalGameServices(std::optional<Switches> answer, LocalAdNetworkSettings ads,
                                     LocalPushMessagingSettings push)
    : settings_(default_services_settings(dir_.path())) {
  AdManager::reset_for_tests();
  HostPlatform::set_code(HostPlatform::kDevice);
  if (answer) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, on] : *answer) doc[key] = on;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // services are installed.
    std::ofstream(settings_.remote_config.answer_file) << doc.dump(2);
  }
  settings_.ad_network = std::move(ads);
  settings_.push_messaging = push;
  services_ = install_local_services(settings_);
}

LocalGameServices::~LocalGameServices() {
  // Members die after this body in reverse order, services_ first and dir_ last, so the folder
  // outlasts the services set up from its paths.
  AdManager::reset_for_tests();
  uninstall_outside_services();
}

}  // namespace sk::test
