#pragma once
// The settings of the outside services, kept in "services.json" in the player's data folder:
// the ad unit ids, and how the local ad network, remote configuration and push messaging
// behave. Every key is optional; a file that is missing gives the defaults below. A file with
// bad input is named with the place and the reason in the log, kept aside, and the defaults
// are used instead.
#include <filesystem>
#include <string_view>

#include "monetisation/ad_unit_ids.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/local_push_messaging.h"
#include "platform/services/local_remote_config.h"

namespace sk {

inline constexpr std::string_view kServicesSettingsFile = "services.json";

struct ServicesSettings {
  /// "ad_unit_ids": app_open, banner, native_banner, interstitial, rewarded_interstitial,
  /// rewarded.
  AdUnitIds ad_unit_ids;
  /// "ad_network": app_id, fill_rate, initialize_seconds, load_seconds, show_failure_rate,
  /// reward_rate, closable_after_seconds, seed.
  LocalAdNetworkSettings ad_network;
  /// "remote_config": answer_file (relative to the data folder), cache_file (relative to the
  /// cache folder), fetch_seconds.
  LocalRemoteConfigSettings remote_config;
  /// "push_messaging": dependency_status (by name), check_seconds, token_seconds, seed.
  LocalPushMessagingSettings push_messaging;
};

/// The defaults: the local network's own unit ids, a network that fills every load and pays
/// every reward, the server's answer in `data_dir`/remote_config.json (none shipped: every
/// switch stays off) and its cache in `cache_dir`/remote_config.cache.json, push messaging
/// available.
ServicesSettings default_services_settings(const std::filesystem::path& data_dir,
                                           const std::filesystem::path& cache_dir);
/// The same with the cache inside the data folder.
ServicesSettings default_services_settings(const std::filesystem::path& data_dir);

/// Reads `data_dir`/services.json over the defaults. Bad input is logged and the file is kept
/// aside; then every value is its default.
ServicesSettings read_services_settings(const std::filesystem::path& data_dir,
                                        const std::filesystem::path& cache_dir);
/// The same with the cache inside the data folder.
ServicesSettings read_services_settings(const std::filesystem::path& data_dir);

/// Where the answer's cache goes. The player's own data folder (found through XDG_DATA_HOME or
/// HOME) keeps it in the cache folder, $XDG_CACHE_HOME/storekeeper, else ~/.cache/storekeeper.
/// A data folder named on purpose (`data_dir_named`: --data-dir or STOREKEEPER_DATA_DIR) keeps
/// it inside itself, so a test's, a script's or a copied shop's runs never share the player's
/// cache. Without any cache folder, the data folder.
std::filesystem::path services_cache_dir(bool data_dir_named,
                                         const std::filesystem::path& data_dir);

}  // namespace sk
