#pragma once
// The remote configuration service as the game needs it: one fetch of the server's answer,
// a fetch-completed notification that says where the answer came from, and boolean reads
// with a default.
#include <memory>
#include <string_view>

#include "platform/services/multicast.h"

namespace sk {

/// Where the values in use came from.
enum class ConfigOrigin {
  server,    // this start's answer from the server
  cached,    // the server could not be reached: the last answer kept from an earlier start
  defaults,  // neither: every read gives the caller's default
};

/// "server", "cached", "default" for log lines.
std::string_view config_origin_name(ConfigOrigin origin);

/// What a fetch is sent with; the game sends both empty.
struct UserAttributes {};
struct AppAttributes {};

/// The answer a fetch completed with.
struct ConfigResponse {
  ConfigOrigin origin = ConfigOrigin::defaults;
};

/// A remote configuration service. Every notification runs on the game's main thread, from
/// `dispatch_events`, never from inside the call that caused it.
class RemoteConfig {
 public:
  using FetchCompleted = Multicast<const ConfigResponse&>;
  virtual ~RemoteConfig() = default;

  /// Raised once per fetch, after its values are in use.
  FetchCompleted& fetch_completed() { return fetch_completed_; }

  /// Asks for the server's answer; `fetch_completed` follows. A fetch asked for while one is
  /// under way joins it.
  virtual void fetch(const UserAttributes& user, const AppAttributes& app) = 0;
  /// The value of `key` in the answer in use; `default_value` before any answer, for a key the
  /// answer lacks, and whenever the origin is `defaults`.
  virtual bool get_bool(std::string_view key, bool default_value) const = 0;
  /// Delivers what is due; the frame loop calls it once per frame with the game seconds since
  /// the last call.
  virtual void dispatch_events(double elapsed_seconds) = 0;

 protected:
  FetchCompleted fetch_completed_;
};

/// The default service: there is no server. A fetch never completes; every read gives its
/// default.
class NullRemoteConfig final : public RemoteConfig {
 public:
  void fetch(const UserAttributes& user, const AppAttributes& app) override;
  bool get_bool(std::string_view key, bool default_value) const override;
  void dispatch_events(double elapsed_seconds) override;
};

/// The process-wide service: a `NullRemoteConfig` until a front end or a test installs one.
/// The reference is valid until the next `set_remote_config`.
RemoteConfig& remote_config();
/// Installs `service`; nullptr goes back to the null service. Main thread only.
void set_remote_config(std::shared_ptr<RemoteConfig> service);

}  // namespace sk
