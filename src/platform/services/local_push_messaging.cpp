/*
 * Simulates push messaging on a clock that moves only in `dispatch_events`. Dependency checks, the
 * token and messages wait in members until a dispatch delivers them, in that order. Tokens and
 * messages need a successful `start` first, and both are held until someone listens for them.
 */
#include "platform/services/local_push_messaging.h"

#include <utility>

#include "platform/services/log.h"

namespace sk {
namespace {
constexpr double kTimeSlack = 1e-9;
constexpr std::string_view kTokenAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

LocalPushMessaging::LocalPushMessaging(LocalPushMessagingSettings settings)
    : settings_(settings), random_(settings.seed) {}

void LocalPushMessaging::check_and_fix_dependencies(std::function<void(DependencyStatus)> done) {
  checks_.push_back({now_ + settings_.check_seconds, std::move(done)});
}

void LocalPushMessaging::start() {
  if (up_) return;
  if (settings_.dependency_status != DependencyStatus::available) {
    Log::error(fmt::format("push messaging: cannot start, its dependencies are {}",
                           dependency_status_name(settings_.dependency_status)));
    return;
  }
  up_ = true;
  renew_token();
}

void LocalPushMessaging::renew_token() {
  if (!up_) return;
  token_ = make_token();
  // Renewing before the last token was delivered replaces it and restarts the wait, so listeners
  // get only the newer one. `token()` returns it at once, ahead of the event.
  token_due_ = now_ + settings_.token_seconds;
}

void LocalPushMessaging::send_message(PushMessageData message) {
  if (up_) messages_.push_back(std::move(message));
}

void LocalPushMessaging::dispatch_events(double elapsed_seconds) {
  now_ += elapsed_seconds;
  // Checks asked for while these complete wait for the next dispatch.
  std::vector<Check> due;
  std::erase_if(checks_, [&](Check& check) {
    if (check.due > now_ + kTimeSlack) return false;
    due.push_back(std::move(check));
    return true;
  });
  for (auto& check : due)
    if (check.done) check.done(settings_.dependency_status);

  // With no listener the due time stays set, so a late listener still gets the token at the next
  // dispatch.
  if (token_due_ && *token_due_ <= now_ + kTimeSlack && !token_received_.empty()) {
    // Cleared before the event: a listener that calls `renew_token` sets a new due time, which
    // clearing afterwards would lose.
    token_due_.reset();
    token_received_.raise(TokenReceivedEventArgs{token_});
  }
  // Most frames bring no message; a fresh queue would cost an allocation each.
  if (message_received_.empty() || messages_.empty()) return;
  // Works on a queue taken out of the member, so a message sent by a listener waits for the next
  // dispatch.
  for (auto waiting = std::exchange(messages_, {}); !waiting.empty(); waiting.pop_front())
    message_received_.raise(MessageReceivedEventArgs{std::move(waiting.front())});
}

std::string LocalPushMessaging::make_token() {
  // Shaped like a real registration token: an instance id, a colon and a long secret part.
  std::string token;
  auto append = [&](int count) {
    for (int i = 0; i < count; ++i)
      token += kTokenAlphabet[static_cast<std::size_t>(
          random_.range(0, static_cast<int>(kTokenAlphabet.size())))];
  };
  // The whole token has 22 + 7 + 134 = 163 characters.
  append(22);
  token += ":APA91b";
  append(134);
  return token;
}

}  // namespace sk
