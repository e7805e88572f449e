#pragma once
// The push messaging listeners: they only write to the diagnostic log, and never the device's
// registration token, which is a secret.
#include "platform/runtime/component.h"
#include "platform/services/push_messaging.h"

namespace sk {

/// The listeners' log lines, the same for both components.
void log_token_received(const TokenReceivedEventArgs& token);
void log_message_received(const MessageReceivedEventArgs& e);

/// A component's `on_token_received` and `on_message_received` as listeners of the installed
/// service: called only while the component lives, taken off again when it goes.
class PushListeners {
 public:
  template <class Owner>
  void add(Owner& owner) {
    remove();
    service_ = &push_messaging();
    const Ref<Owner> me(&owner);
    token_ = service_->token_received().add([me](const TokenReceivedEventArgs& token) {
      if (Owner* alive = me.get()) alive->on_token_received(token);
    });
    message_ = service_->message_received().add([me](const MessageReceivedEventArgs& e) {
      if (Owner* alive = me.get()) alive->on_message_received(e);
    });
  }
  void remove();

 private:
  PushMessaging* service_ = nullptr;
  PushMessaging::TokenReceived::Id token_ = 0;
  PushMessaging::MessageReceived::Id message_ = 0;
};

/// Listens from the start of its scene.
class PushMessages : public Component {
 public:
  static constexpr const char* kTypeName = "PushMessages";

  /// Logs "Received Registration Token: ", without the token.
  void on_token_received(const TokenReceivedEventArgs& token);
  /// Logs "Received a new message from: " and the message's sender.
  void on_message_received(const MessageReceivedEventArgs& e);

  void start() override;
  void on_destroy() override;

 private:
  PushListeners listeners_;
};

}  // namespace sk
