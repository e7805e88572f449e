/*
 * Puts one RewardEvent through adds, removals, clears and raises, and compares the order in which
 * its handlers ran with the order expected. A handler joins a key of owner and name, the action to
 * run and an optional check that its owner is still alive. The key decides what counts as the same
 * handler. Several tests edit the event from inside a running handler, where a removal works at
 * once and an addition waits for the next raise.
 */
#include "monetisation/reward_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sk {
namespace {

// Handlers that write "owner.name" to `ran` when they run.
class RewardEventTest : public ::testing::Test {
 protected:
  // Leaves the liveness check empty, which the event takes as an owner that is still there. The
  // action captures the fixture, so it must not run after the test has ended.
  RewardHandler handler(std::uint64_t owner, const std::string& name) {
    return {{owner, name},
            [this, owner, name] { ran.push_back(std::to_string(owner) + "." + name); },
            {}};
  }

  RewardEvent event;
  std::vector<std::string> ran;
};

TEST_F(RewardEventTest, HandlersRunInTheOrderTheyWereAdded) {
  event.add(handler(2, "add_cash"));
  event.add(handler(1, "reward"));
  event.add(handler(3, "add_energy"));
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"2.add_cash", "1.reward", "3.add_energy"}));
}

// Starting from 1, 2, each tap removes 1 and puts it at the back, giving 2, 1 both times.
TEST_F(RewardEventTest, RemovingThenAddingRegistersExactlyOnce) {
  event.add(handler(1, "add_cash"));
  event.add(handler(2, "reward"));
  // The caller's convention before asking for an ad, repeated as a player taps twice.
  for (int tap = 0; tap < 2; ++tap) {
    event.remove({1, "add_cash"});
    event.add(handler(1, "add_cash"));
  }
  event.raise();
  // Re-adding also moves the handler behind the ones added since.
  EXPECT_EQ(ran, (std::vector<std::string>{"2.reward", "1.add_cash"}));
}

// Unlike a removal followed by an add, a plain add of a known key keeps the first position: 1, 2
// stays 1, 2.
TEST_F(RewardEventTest, AddingAKeyAlreadyRegisteredKeepsItOnceInItsPlace) {
  event.add(handler(1, "add_reward"));
  event.add(handler(2, "reward"));
  event.add(handler(1, "add_reward"));
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"1.add_reward", "2.reward"}));
}

TEST_F(RewardEventTest, RemovingAHandlerThatIsNotThereChangesNothing) {
  event.add(handler(1, "add_cash"));
  // Owner and name must both match: these two keys each share just one half with the registered
  // handler.
  event.remove({1, "add_energy"});
  event.remove({2, "add_cash"});
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"1.add_cash"}));
}

TEST_F(RewardEventTest, TheSameNameOnTwoOwnersIsTwoHandlers) {
  event.add(handler(1, "add_cash"));
  event.add(handler(2, "add_cash"));
  event.remove({1, "add_cash"});
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"2.add_cash"}));
}

TEST_F(RewardEventTest, AHandlerRemovingItselfRunsOnceAndTheOthersStillRun) {
  event.add({{1, "add_cash"},
             [this] {
               ran.emplace_back("1.add_cash");
               // The handler takes itself off while its own action is still running, so the event
               // has to keep that action usable until it returns.
               event.remove({1, "add_cash"});
             },
             {}});
  event.add(handler(2, "reward"));
  event.raise();
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"1.add_cash", "2.reward", "2.reward"}));
}

TEST_F(RewardEventTest, EditsDuringARaiseApplyFromTheNextRaise) {
  // The first handler takes the second off before its turn and adds a third.
  event.add({{1, "first"},
             [this] {
               ran.emplace_back("1.first");
               // Handler 2 is still waiting for its turn in this raise and must be skipped, while
               // handler 3, added next, must not run yet.
               event.remove({2, "second"});
               event.add(handler(3, "third"));
             },
             {}});
  event.add(handler(2, "second"));
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"1.first"}));
  ran.clear();
  event.raise();
  // The second raise adds handler 3 again. Its key is already registered, so it still runs once.
  EXPECT_EQ(ran, (std::vector<std::string>{"1.first", "3.third"}));
}

TEST_F(RewardEventTest, ClearingDuringARaiseStopsTheRest) {
  event.add({{1, "first"}, [this] { event.clear(); }, {}});
  event.add(handler(2, "second"));
  event.raise();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(event.size(), 0u);
}

TEST_F(RewardEventTest, AHandlerOfADestroyedOwnerIsDroppedNotCalled) {
  auto owner = std::make_shared<int>(7);
  std::weak_ptr<int> watch = owner;
  event.add({{1, "add_cash"},
             [this, watch] { ran.push_back(std::to_string(*watch.lock())); },
             [watch] { return !watch.expired(); }});
  event.add(handler(2, "reward"));
  event.raise();
  owner.reset();
  event.raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"7", "2.reward", "2.reward"}));
  // The dead handler is removed from the event by the raise, not just passed over.
  EXPECT_FALSE(event.contains({1, "add_cash"}));
}

}  // namespace
}  // namespace sk
