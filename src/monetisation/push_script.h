#pragma once
// Brings push messaging up: checks the service's dependencies as its scene starts, starts the
// service when they are available, and listens 2 seconds after the start whatever the check
// found.
#include "monetisation/push_message.h"
#include "platform/runtime/component.h"

namespace sk {

class PushScript : public Component {
 public:
  static constexpr const char* kTypeName = "PushScript";
  static constexpr float kListenAfterSeconds = 2.0f;

  /// Adds this component's own listeners.
  void OnCallMessage();
  /// Log exactly as those of `PushMessage`.
  void OnTokenReceived(const TokenReceivedEventArgs& token);
  void OnMessageReceived(const MessageReceivedEventArgs& e);

  void start() override;
  void on_destroy() override;
  void visit(FieldVisitor& v) override;

 private:
  PushListeners listeners_;
};

}  // namespace sk
