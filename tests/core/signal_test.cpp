// The shop's signals: listeners hear in the order they connected, only while they live and are
// enabled, and a listener may end connections, its own or others', in the middle of a raise.
#include "core/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shop_signals.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

/// Writes its name and what it heard into a shared list.
struct Listener : Component {
  static constexpr const char* kTypeName = "SignalListener";
  std::string name;
  // Null until SignalTest::listener() sets it; the callback writes through it unchecked, so it
  // must be set before a raise reaches this listener.
  std::vector<std::string>* heard = nullptr;
  Connection connection;

  // The component keeps the connection itself, so the two end together. Calling it again replaces
  // the held connection, which ends the earlier one.
  void listen(Signal<int>& signal) {
    connection = signal.connect(
        *this, [this](int value) { heard->push_back(name + ":" + std::to_string(value)); });
  }
};

class SignalTest : public ::testing::Test {
 protected:
  Listener& listener(const std::string& name) {
    GameObject& o = world.create_object(name);
    auto& l = o.add_component<Listener>();
    l.name = name;
    l.heard = &heard;
    return l;
  }

  // Members are destroyed in reverse order: the list, then the signal, then the world with its
  // listeners. Connections held by listeners thus outlive the signal at the end of a test and must
  // cope with that.
  World world;
  Signal<int> signal;
  std::vector<std::string> heard;
};

// raise() returns how many listeners it called, which the tests use beside the list of what was
// heard.
TEST_F(SignalTest, ListenersHearEachRaiseInTheOrderTheyConnected) {
  for (const char* name : {"shelf", "sign", "counter"}) listener(name).listen(signal);
  EXPECT_EQ(signal.raise(7), 3u);
  EXPECT_EQ(signal.raise(8), 3u);
  EXPECT_EQ(heard, (std::vector<std::string>{"shelf:7", "sign:7", "counter:7", "shelf:8", "sign:8",
                                             "counter:8"}));
}

TEST_F(SignalTest, ARaiseNobodyHearsReachesNoOne) {
  EXPECT_EQ(signal.raise(1), 0u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SignalTest, AListenerDestroyedBeforeTheRaiseIsNotCalled) {
  Listener& gone = listener("gone");
  gone.listen(signal);
  listener("kept").listen(signal);
  world.destroy(gone.object());
  world.tick(0.02);  // the destruction happens at the end of the frame
  EXPECT_EQ(signal.raise(1), 1u);
  EXPECT_EQ(heard, std::vector<std::string>{"kept:1"});
  EXPECT_EQ(signal.listener_count(), 1u) << "the connection ended with its listener";
}

TEST_F(SignalTest, AConnectionHeldOutsideItsListenerEndsWhenTheListenerIsGone) {
  Listener& gone = listener("gone");
  // The connection lives in the test rather than in the listener, so destroying the listener does
  // not destroy it. The signal has to notice by itself that the owner is gone. The callback
  // touches only the fixture, so a wrong call would show up as "outside" in the list.
  Connection outside = signal.connect(gone, [this](int) { heard.push_back("outside"); });
  world.destroy(gone.object());
  world.tick(0.02);
  EXPECT_EQ(signal.raise(1), 0u);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(signal.listener_count(), 0u);
}

// Disabling suspends a listener without ending its connection: nothing is reconnected before the
// second raise, and the value raised meanwhile is not delivered later.
TEST_F(SignalTest, ADisabledListenerIsPassedOverUntilItIsEnabledAgain) {
  Listener& l = listener("sign");
  l.listen(signal);
  l.set_enabled(false);
  EXPECT_EQ(signal.raise(1), 0u);
  l.set_enabled(true);
  EXPECT_EQ(signal.raise(2), 1u);
  EXPECT_EQ(heard, std::vector<std::string>{"sign:2"});
}

TEST_F(SignalTest, DisconnectingEndsTheConnectionOnceAndForAll) {
  Listener& l = listener("sign");
  l.listen(signal);
  l.connection.disconnect();
  // A second call on an ended connection must do nothing.
  l.connection.disconnect();
  EXPECT_FALSE(l.connection.connected());
  EXPECT_EQ(signal.raise(1), 0u);
}

TEST_F(SignalTest, MovingAConnectionHandsTheHoldOver) {
  Listener& l = listener("sign");
  l.listen(signal);
  Connection moved = std::move(l.connection);
  l.connection = Connection();  // ending the moved-from one ends nothing
  EXPECT_TRUE(moved.connected());
  EXPECT_EQ(signal.raise(1), 1u);
  // Assigning over the connection that now has the hold ends it, where the same assignment to the
  // moved-from one above ended nothing.
  moved = Connection();
  EXPECT_EQ(signal.raise(2), 0u);
}

// Who ends whose connection in the middle of a raise, and who is still called in it.
struct DisconnectCase {
  const char* story;
  int first_ends;  // index of the listener the first one disconnects
  std::vector<std::string> first_raise;
  std::vector<std::string> second_raise;
};

class DisconnectInsideARaise : public SignalTest,
                               public ::testing::WithParamInterface<DisconnectCase> {};

// The first listener ends a connection while the raise is still going through the list. With
// "TheNextOne", raise 1 calls a, which ends b, so b is passed over and c is still reached. On
// raise 2 it ends b again, which changes nothing.
TEST_P(DisconnectInsideARaise, EndsTheCallsAfterIt) {
  const DisconnectCase& c = GetParam();
  std::vector<Listener*> all{&listener("a"), &listener("b"), &listener("c")};
  // Connected by hand because its callback does more than write, and connected first so that it
  // runs before the listeners it may cut off.
  all[0]->connection = signal.connect(*all[0], [&](int value) {
    heard.push_back("a:" + std::to_string(value));
    all[static_cast<std::size_t>(c.first_ends)]->connection.disconnect();
  });
  all[1]->listen(signal);
  all[2]->listen(signal);
  signal.raise(1);
  EXPECT_EQ(heard, c.first_raise);
  heard.clear();
  signal.raise(2);
  EXPECT_EQ(heard, c.second_raise);
}

// The story doubles as the test's name, so it has to be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Signal, DisconnectInsideARaise,
    ::testing::Values(DisconnectCase{"ItsOwn", 0, {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
                      DisconnectCase{"TheNextOne", 1, {"a:1", "c:1"}, {"a:2", "c:2"}},
                      DisconnectCase{"TheLastOne", 2, {"a:1", "b:1"}, {"a:2", "b:2"}}),
    [](const auto& tested) { return std::string(tested.param.story); });

TEST_F(SignalTest, AListenerConnectedDuringARaiseHearsFromTheNextOne) {
  Listener& late = listener("late");
  Listener& first = listener("first");
  first.connection = signal.connect(first, [&](int value) {
    heard.push_back("first:" + std::to_string(value));
    // Without this check every raise would replace the late listener's connection with a fresh
    // one, which only counts from the raise after, and "late:2" would not be heard.
    if (!late.connection.connected()) late.listen(signal);
  });
  signal.raise(1);
  signal.raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
}

TEST_F(SignalTest, AConnectionOutlivingItsSignalHoldsNothing) {
  Listener& l = listener("sign");
  {
    // The signal dies at the closing brace while the listener still holds its connection; asking
    // or ending that connection afterwards must not reach into the dead signal.
    Signal<int> short_lived;
    l.listen(short_lived);
    EXPECT_TRUE(l.connection.connected());
  }
  EXPECT_FALSE(l.connection.connected());
  l.connection.disconnect();
}

TEST(ShopSignalsTest, EachWorldAndEachModeHasItsOwnSignals) {
  {
    World world;
    GameObject& o = world.create_object("Spawner");
    auto& l = o.add_component<Listener>();
    // Declared after the world, so it is released before the world and its signals go.
    Connection held = shop_signals<Mode::grocery>(world).customers_wanted.connect(l, [] {});
    EXPECT_EQ(shop_signals<Mode::grocery>(world).customers_wanted.listener_count(), 1u);
    EXPECT_EQ(shop_signals<Mode::electronics>(world).customers_wanted.listener_count(), 0u);
  }
  // This world may take up the same memory as the one just destroyed, so signals looked up by a
  // stale address would show the old listener here.
  World next;
  EXPECT_EQ(shop_signals<Mode::grocery>(next).customers_wanted.listener_count(), 0u);
}

}  // namespace
}  // namespace sk::test
