// Push messaging from the app's first scene: the dependency check, the device's token and the
// messages, written to the log by both listeners; the token itself never is.
#include <gtest/gtest.h>

#include <string>

#include "monetisation/local_ads_fixture.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

using PushMessaging = LocalAdsTest;

// Text of the log line for an arriving token, trailing space included. The tests count lines equal
// to it in full, so a line with the token appended would not be counted.
constexpr const char* kTokenLine = "Received Registration Token: ";

PushMessageData from(std::string sender) {
  PushMessageData message;
  message.from = std::move(sender);
  message.data["offer"] = "double cash weekend";
  return message;
}

int lines_equal_to(const LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines()) n += line == text ? 1 : 0;
  return n;
}

// Both checks matter: the count proves that arrivals are logged at all, and the search proves that
// what is logged leaves the token out.
TEST_F(PushMessaging, TheTokenNeverReachesTheLog) {
  LogCapture log;
  start_app(std::nullopt);
  run(3.0);
  services->push().renew_token();
  run(3.0);
  const std::string token = services->push().token();
  ASSERT_FALSE(token.empty()) << "the device registered";
  EXPECT_GE(lines_equal_to(log, kTokenLine), 2) << "the token's arrival is logged";
  // The token is split at its first colon and both halves are searched for, so a line quoting one
  // half alone fails too. Without a colon, find gives npos and npos + 1 wraps to 0, which makes
  // the whole token the secret.
  const std::string secret = token.substr(token.find(':') + 1);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find(token.substr(0, token.find(':'))), std::string::npos) << line;
    EXPECT_EQ(line.find(secret.substr(0, 16)), std::string::npos) << line;
  }
}

TEST_F(PushMessaging, WithBothListenersEachTokenAndMessageIsLoggedTwice) {
  LogCapture log;
  // The check and the token take at most 0.2 + 1.0 = 1.2 seconds, so the first token is in before
  // 1.5 seconds, ahead of the second listener.
  start_app(std::nullopt, {}, {.check_seconds = 0.2, .token_seconds = 1.0});
  run(1.5);
  // Only the listener of the start has heard the first token.
  EXPECT_EQ(lines_equal_to(log, kTokenLine), 1);
  run(1.0);  // the second listener comes two seconds after the start

  services->push().send_message(from("/topics/news"));
  services->push().renew_token();
  run(1.5);
  EXPECT_EQ(lines_equal_to(log, "Received a new message from: /topics/news"), 2);
  // One line for the first token, heard by one listener, and two for the renewed one: 1 + 2 = 3.
  EXPECT_EQ(lines_equal_to(log, kTokenLine), 3);
  EXPECT_FALSE(log.contains("double cash weekend")) << "only the sender is logged";
}

TEST_F(PushMessaging, TheListenersLastTheWholeRun) {
  LogCapture log;
  start_app(std::nullopt);
  run(10.0);
  // The splash must be gone by now, or the two lines below would not show that the listeners
  // survive a scene change.
  ASSERT_EQ(game().world().scenes().active().name, "MainMenu");
  services->push().send_message(from("1234567890"));
  run(0.1);
  EXPECT_EQ(lines_equal_to(log, "Received a new message from: 1234567890"), 2);
}

TEST_F(PushMessaging, AFailedDependencyCheckIsLoggedAndTheListenersStillComeAfterTwoSeconds) {
  LogCapture log;
  start_app(std::nullopt, {}, {.dependency_status = DependencyStatus::unavailable_missing});
  run(1.0);
  EXPECT_TRUE(
      log.contains("Could not resolve all push messaging dependencies: "
                   "unavailable_missing"));
  EXPECT_FALSE(services->push().up());
  EXPECT_EQ(services->push().message_received().size(), 1u) << "the listener of the start";
  // This brings the run to 1.0 + 1.1 = 2.1 seconds, just past the second listener's arrival.
  run(1.1);
  EXPECT_EQ(services->push().message_received().size(), 2u) << "and two seconds later";
  EXPECT_EQ(lines_equal_to(log, kTokenLine), 0) << "no service, no token";
}

}  // namespace
}  // namespace sk::test
