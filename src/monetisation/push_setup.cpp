#include "monetisation/push_setup.h"

#include <fmt/format.h>

#include "platform/services/log.h"

namespace sk {

void PushSetup::start() {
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
  invoke("on_call_message", kListenAfterSeconds);
}

void PushSetup::on_call_message() {
  listeners_.add(*this);
}

void PushSetup::on_token_received(const TokenReceivedEventArgs& token) {
  log_token_received(token);
}

void PushSetup::on_message_received(const MessageReceivedEventArgs& e) {
  log_message_received(e);
}

void PushSetup::on_destroy() {
  listeners_.remove();
}

void PushSetup::visit(FieldVisitor& v) {
  v.method("on_call_message", [this] { on_call_message(); });
}

}  // namespace sk
