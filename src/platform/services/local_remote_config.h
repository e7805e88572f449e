#pragma once
// A remote configuration service that runs on this machine: a JSON file stands for the
// server's answer, an object of keys and booleans such as {"_adsEnabler": true}. A missing
// file is a server that cannot be reached; the last good answer is cached (in the cache folder)
// for such starts. The files are read on the main thread on the frame the answer is due, as
// one short read of a few small local files: no thread, so the same everywhere, the browser
// included, and the answer comes at the same game time on every machine.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "platform/services/remote_config.h"

namespace sk {

struct LocalRemoteConfigSettings {
  /// The server's answer. Never written by the game; a damaged one is moved aside.
  std::filesystem::path answer_file;
  /// The last answer that came from the server, written after each one; the folder is made
  /// when it is not there.
  std::filesystem::path cache_file;
  /// Game seconds from a fetch to its answer.
  double fetch_seconds = 0.5;
};

/// What one fetch found, before it is delivered.
struct RemoteConfigAnswer {
  ConfigOrigin origin = ConfigOrigin::defaults;
  std::map<std::string, bool, std::less<>> values;
  /// Lines for the log, written on the main thread when the answer is delivered.
  std::vector<std::pair<LogLevel, std::string>> log;
};

/// Reads the answer as a fetch does: the server's file, else the cache, else the defaults.
/// A damaged file of either is logged and kept aside; a server answer replaces the cache.
RemoteConfigAnswer read_remote_config_answer(const LocalRemoteConfigSettings& settings);

class LocalRemoteConfig final : public RemoteConfig {
 public:
  explicit LocalRemoteConfig(LocalRemoteConfigSettings settings);

  void fetch(const UserAttributes& user, const AppAttributes& app) override;
  bool get_bool(std::string_view key, bool default_value) const override;
  void dispatch_events(double elapsed_seconds) override;

  /// The origin of the values in use; `defaults` before the first answer.
  ConfigOrigin origin() const { return origin_; }
  /// Fetches asked for so far.
  int fetches() const { return fetches_; }

 private:
  LocalRemoteConfigSettings settings_;
  double now_ = 0.0;
  /// When the fetch under way is answered; nothing while none is.
  std::optional<double> due_;
  ConfigOrigin origin_ = ConfigOrigin::defaults;
  std::map<std::string, bool, std::less<>> values_;
  int fetches_ = 0;
};

}  // namespace sk
