#pragma once
// Brings push messaging up: checks the service's dependencies as its scene starts, starts the
// service when they are available, and listens 2 seconds after the start whatever the check
// found.
#include "monetisation/push_messages.h"
#include "platform/runtime/component.h"

namespace sk {

class PushSetup : public Component {
 public:
  static constexpr const char* kTypeName = "PushSetup";
  static constexpr float kListenAfterSeconds = 2.0f;

  /// Adds this component's own listeners.
  void on_call_message();
  /// Log exactly as those of `PushMessages`.
  void on_token_received(const TokenReceivedEventArgs& token);
  void on_message_received(const MessageReceivedEventArgs& e);

  void start() override;
  void on_destroy() override;
  void visit(FieldVisitor& v) override;

 private:
  PushListeners listeners_;
};

}  // namespace sk
