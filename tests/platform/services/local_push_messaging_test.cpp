/*
 * Checks a simulated push service whose dependency answers, tokens and messages arrive through
 * dispatch_events. Start brings the service up; tokens and messages that come in after that are
 * held until a listener is there. The fixture neither starts the service nor listens, so each test
 * picks that order itself, and the recorded tokens and senders show what was delivered.
 */
#include "platform/services/local_push_messaging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/log.h"

namespace sk {
namespace {

PushMessageData from(std::string sender) {
  PushMessageData message;
  message.from = std::move(sender);
  return message;
}

class LocalPush : public ::testing::Test {
 protected:
  void listen() {
    push.token_received().add(
        [this](const TokenReceivedEventArgs& e) { tokens.push_back(e.token); });
    push.message_received().add(
        [this](const MessageReceivedEventArgs& e) { senders.push_back(e.message.from); });
  }
  LocalPushMessaging push;
  std::vector<std::string> tokens;
  std::vector<std::string> senders;
};

TEST_F(LocalPush, TheDependencyCheckAnswersWithTheStatusOfItsSettings) {
  for (const auto status : {DependencyStatus::available, DependencyStatus::unavailable_missing}) {
    // The check takes 0.2 s: the first 0.1 s must bring no answer and the second brings exactly
    // one.
    LocalPushMessaging service({.dependency_status = status, .check_seconds = 0.2});
    std::vector<DependencyStatus> answers;
    service.check_and_fix_dependencies([&](DependencyStatus s) { answers.push_back(s); });
    service.dispatch_events(0.1);
    EXPECT_TRUE(answers.empty());
    service.dispatch_events(0.1);
    EXPECT_EQ(answers, std::vector<DependencyStatus>{status});
  }
}

TEST_F(LocalPush, TheTokenComesAfterStartAndWaitsForItsFirstListener) {
  push.dispatch_events(5.0);
  EXPECT_TRUE(push.token().empty()) << "nothing registers before the service is up";
  push.start();
  // The token is registered here with no one listening; it must be kept and handed over by the
  // dispatch after listen.
  push.dispatch_events(1.0);
  listen();
  push.dispatch_events(0.0);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0], push.token());
  EXPECT_GT(tokens[0].size(), 100u) << "shaped like a real token";
  push.renew_token();
  // The listener is already in place, so a renewed token arrives as a second event with a new
  // value.
  push.dispatch_events(1.0);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_NE(tokens[1], tokens[0]);
}

TEST_F(LocalPush, MessagesReachAServiceThatIsUpInTheOrderSent) {
  // Sent while the service is down, so it is lost and not queued for the start.
  push.send_message(from("/topics/lost"));
  push.start();
  push.send_message(from("/topics/news"));
  push.send_message(from("1234567890"));
  // A dispatch without a listener must not use up the two waiting messages.
  push.dispatch_events(0.0);
  listen();
  push.dispatch_events(0.0);
  EXPECT_EQ(senders, (std::vector<std::string>{"/topics/news", "1234567890"}));
}

TEST_F(LocalPush, WithoutItsDependenciesTheServiceStaysDownAndSaysWhy) {
  LocalPushMessaging down({.dependency_status = DependencyStatus::unavailable_disabled});
  // Captured before start, so that the reason is caught whether start or the dispatch logs it.
  LogCapture log;
  down.start();
  down.dispatch_events(10.0);
  EXPECT_FALSE(down.up());
  EXPECT_TRUE(down.token().empty());
  EXPECT_TRUE(log.contains("unavailable_disabled"));
}

TEST_F(LocalPush, TheSameSeedRegistersTheSameToken) {
  LocalPushMessaging a({.seed = 5});
  LocalPushMessaging b({.seed = 5});
  LocalPushMessaging c({.seed = 6});
  for (auto* service : {&a, &b, &c}) service->start();
  // Read right after start, with no dispatch. The inequality below also rules out that the tokens
  // are equal merely because none is set yet.
  EXPECT_EQ(a.token(), b.token());
  EXPECT_NE(a.token(), c.token());
}

TEST_F(LocalPush, TheServiceItselfNeverLogsTheToken) {
  LogCapture log;
  push.start();
  listen();
  push.dispatch_events(2.0);
  // Without a token, the search through the log lines would prove nothing.
  ASSERT_FALSE(push.token().empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(push.token()), std::string::npos);
}

}  // namespace
}  // namespace sk
