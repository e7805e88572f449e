/*
 * Checks an event that calls its handlers in the order they were added and stays usable while one
 * of them changes it. Handlers are removed by the id that add returns; an id already used or 0
 * removes nothing.
 */
#include "platform/services/multicast.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sk {
namespace {

using ::testing::ElementsAre;

TEST(Multicast, CallsHandlersInOrderAndRemovesById) {
  Multicast<int> event;
  std::vector<std::string> calls;
  event += [&calls](int n) { calls.push_back("a" + std::to_string(n)); };
  const auto b = event.add([&calls](int n) { calls.push_back("b" + std::to_string(n)); });
  event.raise(1);
  EXPECT_TRUE(event.remove(b));
  EXPECT_FALSE(event.remove(b));
  EXPECT_FALSE(event.remove(0));
  event.raise(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "a2"));
  EXPECT_EQ(event.size(), 1u);
}

TEST(Multicast, AHandlerMayRemoveItselfAndRaiseAgainWhileRunning) {
  Multicast<int> event;
  std::vector<int> calls;
  Multicast<int>::Id self = 0;
  self = event.add([&](int n) {
    calls.push_back(n);
    event.remove(self);
    if (n == 1) event.raise(2);  // nested: the removed handler is skipped
    // Growing the list while this handler runs must not move it.
    for (int i = 0; i < 64; ++i) event.add([](int) {});
    // Reads the captures after 64 additions, which works only if the running handler is still
    // alive and in place.
    calls.push_back(-n);
  });
  event.raise(1);
  // A nested call would have added 2 and -2.
  EXPECT_THAT(calls, ElementsAre(1, -1));
  EXPECT_EQ(event.size(), 64u);
}

}  // namespace
}  // namespace sk
