#include "monetisation/push_script.h"

#include <fmt/format.h>

#include "platform/services/log.h"

namespace sk {

void PushScript::start() {
  // The check completes on the main thread, in a later frame; it only logs or starts the
  // service, so it needs nothing of this component.
  push_messaging().check_and_fix_dependencies([](DependencyStatus status) {
    if (status != DependencyStatus::available) {
      Log::error(fmt::format("Could not resolve all push messaging dependencies: {}",
                             dependency_status_name(status)));
      return;
    }
    push_messaging().start();
  });
  invoke("OnCallMessage", kListenAfterSeconds);
}

void PushScript::OnCallMessage() {
  listeners_.add(*this);
}

void PushScript::OnTokenReceived(const TokenReceivedEventArgs& token) {
  log_token_received(token);
}

void PushScript::OnMessageReceived(const MessageReceivedEventArgs& e) {
  log_message_received(e);
}

void PushScript::on_destroy() {
  listeners_.remove();
}

void PushScript::visit(FieldVisitor& v) {
  v.method("OnCallMessage", [this] { OnCallMessage(); });
}

}  // namespace sk
