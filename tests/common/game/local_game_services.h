#pragma once
// The local outside services for one test, as a front end installs them: the server's answer
// written in a folder of its own, the ad network and push messaging with the test's settings,
// and the process-wide ads state fresh before and after.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "common/temp_dir.h"
#include "monetisation/local_services.h"

namespace sk::test {

/// Remote switches by key, as the server's answer holds them.
using Switches = std::map<std::string, bool>;
/// The seven switches, all `on` or all off.
Switches every_switch(bool on);

class LocalGameServices {
 public:
  /// `answer`: the server's answer; none is a server that cannot be reached.
  explicit LocalGameServices(std::optional<Switches> answer, LocalAdNetworkSettings ads = {},
                             LocalPushMessagingSettings push = {});
  ~LocalGameServices();
  LocalGameServices(const LocalGameServices&) = delete;
  LocalGameServices& operator=(const LocalGameServices&) = delete;

  LocalAdNetwork& ads() { return *services_.ad_network; }
  LocalRemoteConfig& config() { return *services_.remote_config; }
  LocalPushMessaging& push() { return *services_.push_messaging; }
  const ServicesSettings& settings() const { return settings_; }
  /// Where the server's answer is read.
  const std::filesystem::path& answer_file() const { return settings_.remote_config.answer_file; }

 private:
  TempDir dir_;
  ServicesSettings settings_;
  LocalServices services_;
};

}  // namespace sk::test
