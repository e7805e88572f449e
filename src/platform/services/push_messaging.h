#pragma once
// The push messaging service as the game needs it: a check of the service's dependencies,
// bringing the service up, and the token-received and message-received notifications.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/multicast.h"

namespace sk {

/// What the dependency check found; only `available` lets the service come up.
enum class DependencyStatus {
  available = 0,
  unavailable_disabled = 1,
  unavailable_invalid = 2,
  unavailable_missing = 3,
  unavailable_permission = 4,
  unavailable_updating = 5,
  unavailable_update_required = 6,
  unavailable_other = 7,
};

/// "available", "unavailable_missing", ... for log lines and settings files.
std::string_view dependency_status_name(DependencyStatus status);

/// The device's registration token: a secret that addresses this device. Never log it.
struct TokenReceivedEventArgs {
  std::string token;
};

/// A message as it reaches the app.
struct PushMessageData {
  std::string from;  // the sender, e.g. "/topics/news" or the project's sender id
  std::string message_id;
  std::map<std::string, std::string> data;
};

struct MessageReceivedEventArgs {
  PushMessageData message;
};

/// A push messaging service. Notifications run on the game's main thread, from
/// `dispatch_events`. A token or message that arrives while nobody listens for it waits for
/// the first listener, so a listener added late still hears what came before.
class PushMessaging {
 public:
  using TokenReceived = Multicast<const TokenReceivedEventArgs&>;
  using MessageReceived = Multicast<const MessageReceivedEventArgs&>;
  virtual ~PushMessaging() = default;

  /// Checks (and where it can, fixes) what the service needs on this device; `done` runs once
  /// with the status, on the main thread.
  virtual void check_and_fix_dependencies(std::function<void(DependencyStatus)> done) = 0;
  /// Obtains the service's default app instance, which brings the service up: the device
  /// registers and its token follows.
  virtual void start() = 0;

  TokenReceived& token_received() { return token_received_; }
  MessageReceived& message_received() { return message_received_; }

  /// Delivers what is due; the frame loop calls it once per frame with the game seconds since
  /// the last call.
  virtual void dispatch_events(double elapsed_seconds) = 0;

 protected:
  TokenReceived token_received_;
  MessageReceived message_received_;
};

/// The default service: the dependency check never completes, nothing registers, no message
/// ever arrives.
class NullPushMessaging final : public PushMessaging {
 public:
  void check_and_fix_dependencies(std::function<void(DependencyStatus)> done) override;
  void start() override;
  void dispatch_events(double elapsed_seconds) override;
};

/// The process-wide service: a `NullPushMessaging` until a front end or a test installs one.
/// The reference is valid until the next `set_push_messaging`.
PushMessaging& push_messaging();
/// Installs `service`; nullptr goes back to the null service. Main thread only.
void set_push_messaging(std::shared_ptr<PushMessaging> service);

}  // namespace sk
