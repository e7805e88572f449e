#include "monetisation/push_messages.h"

#include <string>

#include "platform/services/log.h"

namespace sk {

void log_token_received(const TokenReceivedEventArgs&) {
  // The token addresses this device: it stays out of every log.
  Log::info("Received Registration Token: ");
}

void log_message_received(const MessageReceivedEventArgs& e) {
  Log::info("Received a new message from: " + e.message.from);
}

void PushListeners::remove() {
  // Only from the service they were added to; tests install others.
  if (service_ != nullptr && service_ == &push_messaging()) {
    service_->token_received().remove(token_);
    service_->message_received().remove(message_);
  }
  service_ = nullptr;
  token_ = 0;
  message_ = 0;
}

void PushMessages::on_token_received(const TokenReceivedEventArgs& token) {
  log_token_received(token);
}

void PushMessages::on_message_received(const MessageReceivedEventArgs& e) {
  log_message_received(e);
}

void PushMessages::start() {
  listeners_.add(*this);
}

void PushMessages::on_destroy() {
  listeners_.remove();
}

}  // namespace sk
