#pragma once
// A push messaging service that runs on this machine: the dependency check answers with the
// status its settings give, the device registers with a token made from the seed once the
// service is up, and messages arrive when a test or a tool sends them.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/push_messaging.h"
#include "platform/services/random.h"

namespace sk {

struct LocalPushMessagingSettings {
  /// What the dependency check finds.
  DependencyStatus dependency_status = DependencyStatus::available;
  /// Game seconds the dependency check takes.
  double check_seconds = 0.2;
  /// Game seconds from `start` to the token.
  double token_seconds = 1.0;
  /// The registration tokens are made from it.
  std::uint64_t seed = 1;
};

class LocalPushMessaging final : public PushMessaging {
 public:
  explicit LocalPushMessaging(LocalPushMessagingSettings settings = {});

  void check_and_fix_dependencies(std::function<void(DependencyStatus)> done) override;
  /// Brings the service up, once; refused while the dependencies are not available.
  void start() override;
  void dispatch_events(double elapsed_seconds) override;

  // ---- What a test or tool does ----------------------------------------------------------
  /// A message for the device; it arrives with the next dispatch, or when the first listener
  /// comes. Messages reach only a service that is up.
  void send_message(PushMessageData message);
  /// The device is given a new token, delivered like the first.
  void renew_token();

  bool up() const { return up_; }
  /// The device's current token; empty before it registered.
  const std::string& token() const { return token_; }

 private:
  struct Check {
    double due;
    std::function<void(DependencyStatus)> done;
  };

  std::string make_token();

  LocalPushMessagingSettings settings_;
  Random random_;
  double now_ = 0.0;
  bool up_ = false;
  std::string token_;
  std::optional<double> token_due_;  // a token waits to be delivered from then on
  std::vector<Check> checks_;
  std::deque<PushMessageData> messages_;
};

}  // namespace sk
