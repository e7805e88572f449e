/*
 * Holds the one remote configuration service in use, with a null service as the fallback. Each
 * call of remote_config() looks in the slot again, so it follows whatever set_remote_config put
 * there last.
 */
#include "platform/services/remote_config.h"

#include <utility>

namespace sk {
namespace {
std::shared_ptr<RemoteConfig>& installed() {
  static std::shared_ptr<RemoteConfig> service = std::make_shared<NullRemoteConfig>();
  return service;
}
}  // namespace

std::string_view config_origin_name(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::server:
      return "server";
    case ConfigOrigin::cached:
      return "cached";
    case ConfigOrigin::defaults:
      return "default";
  }
  return "default";
}

void NullRemoteConfig::fetch(const UserAttributes&, const AppAttributes&) {}
bool NullRemoteConfig::get_bool(std::string_view, bool default_value) const {
  return default_value;
}
void NullRemoteConfig::dispatch_events(double) {}

RemoteConfig& remote_config() {
  return *installed();
}

void set_remote_config(std::shared_ptr<RemoteConfig> service) {
  // The slot gives up its share of the old service here; if that was the last share, the old
  // service is destroyed and references to it dangle.
  installed() = service ? std::move(service) : std::make_shared<NullRemoteConfig>();
}

}  // namespace sk
