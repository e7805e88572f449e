// The wallet: every way money moves, to the cent, with the stored key and the listeners
// following; values stored before as 32-bit floats read rounded to the cent.
#include "core/wallet.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/store/memory_store.h"

namespace sk {
namespace {

// Gives each test an empty store, a world that uses it, and one listener that copies every change
// into `heard`. That listener is connected first, before any a test adds.
class WalletTest : public ::testing::Test {
 protected:
  WalletTest() {
    world.set_store(&store);
    Wallet::listeners(world).connect([this](const WalletChange& c) { heard.push_back(c); });
  }
  // Makes a new wallet at each call. The money lives in the store under the mode's keys, so
  // separate wallets of one mode see the same cash.
  Wallet wallet(Mode mode = Mode::electronics) { return Wallet(world, mode); }
  double stored_cash(Mode mode = Mode::electronics) {
    return store.get_double(keys_for(mode).cash);
  }

  // Declared before the world, which holds a pointer to it, so that the store is destroyed after
  // the world.
  MemoryStore store;
  World world;
  std::vector<WalletChange> heard;
};

// Each row starts from known cash in cents and energy, does one thing, and names the entry the
// listeners should be given. Bills come in as dollars and are rounded to cents: 12.25 on top of
// 1000 cents leaves 2225.
TEST_F(WalletTest, EachWayMoneyMovesBooksItToTheCentAndTellsTheListeners) {
  struct Case {
    const char* story;
    Cents start;
    float energy;
    std::function<bool(Wallet&)> act;  // false when the wallet refused
    bool done;
    Cents cash_after;
    float energy_after;
    WalletEntry entry;
  };
  const Case cases[] = {
      {"a customer's bill", 1000, 3, [](Wallet& w) { return w.take_payment(12.25f) == 1225; }, true,
       2225, 3, WalletEntry::payment},
      {"a bill of float sums rounds to the cent", 0, 3,
       [](Wallet& w) { return w.take_payment(4.1f * 3.0f) == 1230; }, true, 1230, 3,
       WalletEntry::payment},
      {"an order bought", 5000, 3, [](Wallet& w) { return w.pay_order(3400); }, true, 1600, 3,
       WalletEntry::order},
      {"an order of all the cash", 3400, 3, [](Wallet& w) { return w.pay_order(3400); }, true, 0, 3,
       WalletEntry::order},
      {"a day's wages", 5000, 3, [](Wallet& w) { return w.pay_wages(1200); }, true, 3800, 3,
       WalletEntry::wages},
      {"a bonus coin", 50, 3,
       [](Wallet& w) {
         w.add_bonus(100);
         return true;
       },
       true, 150, 3, WalletEntry::bonus},
      {"a reward video's cash", 50, 3,
       [](Wallet& w) {
         w.add_reward(1000);
         return true;
       },
       true, 1050, 3, WalletEntry::reward},
      {"a reward video's energy", 50, 3,
       [](Wallet& w) {
         w.add_energy(3);
         return true;
       },
       true, 50, 6, WalletEntry::energy_reward},
      {"a speed-up", 50, 3, [](Wallet& w) { return w.spend_energy(1); }, true, 50, 2,
       WalletEntry::speed_up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    heard.clear();
    // The starting amounts go into the store before the wallet is made, and `heard` is emptied so
    // that the previous row's change is not counted.
    store.set_double(keys_for(Mode::electronics).cash, dollars_of(c.start));
    store.set_float(keys_for(Mode::electronics).energy, c.energy);
    Wallet w = wallet();
    EXPECT_EQ(c.act(w), c.done);
    EXPECT_EQ(w.cash(), c.cash_after);
    // Compared exactly, not within a tolerance: the stored dollars must be the very double that
    // dollars_of gives for the cents.
    EXPECT_EQ(stored_cash(), dollars_of(c.cash_after)) << "the stored key is the exact amount";
    EXPECT_FLOAT_EQ(w.energy(), c.energy_after);
    // One move of money tells the listeners once. The assertion also stops the test before
    // heard[0] is read from an empty list.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].entry, c.entry);
    EXPECT_EQ(heard[0].mode, Mode::electronics);
    EXPECT_EQ(heard[0].cash, c.cash_after);
    EXPECT_FLOAT_EQ(heard[0].energy, c.energy_after);
  }
}

// Marks the edges of what can be paid. 3399 cents do not buy an order of 3400, while exactly 3400
// does in the table above. Zero and negative orders are refused too; subtracting -100 would
// otherwise add a dollar.
TEST_F(WalletTest, WhatItCannotPayItRefusesAndNothingMoves) {
  struct Case {
    const char* story;
    Cents start;
    std::function<bool(Wallet&)> act;
  };
  const Case cases[] = {
      {"an order a cent beyond the cash", 3399, [](Wallet& w) { return w.pay_order(3400); }},
      {"an empty order", 3400, [](Wallet& w) { return w.pay_order(0); }},
      {"a negative order", 3400, [](Wallet& w) { return w.pay_order(-100); }},
      {"wages beyond the cash", 1199, [](Wallet& w) { return w.pay_wages(1200); }},
      {"a speed-up without the energy", 3400, [](Wallet& w) { return w.spend_energy(4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    heard.clear();
    store.set_double(keys_for(Mode::electronics).cash, dollars_of(c.start));
    store.set_float(keys_for(Mode::electronics).energy, 3);
    Wallet w = wallet();
    EXPECT_FALSE(c.act(w));
    EXPECT_EQ(w.cash(), c.start);
    EXPECT_FLOAT_EQ(w.energy(), 3);
    EXPECT_TRUE(heard.empty()) << "nothing changed, nothing told";
  }
}

// Near 1,000,000 neighbouring 32-bit floats lie 0.0625 apart, so a cash amount kept as such a
// float would swallow this one cent.
TEST_F(WalletTest, ALargeAmountKeepsItsCents) {
  store.set_double(keys_for(Mode::electronics).cash, 1e6);
  Wallet w = wallet();
  w.take_payment(0.01);
  EXPECT_EQ(w.cash(), 100'000'001);
  EXPECT_EQ(format_cents(w.cash()), "1000000.01");
  EXPECT_EQ(format_cash(stored_cash()), "1000000.01");
  // A day's worth of small bills past 100,000 loses none of them.
  store.set_double(keys_for(Mode::electronics).cash, 100'000.0);
  // 1.3f is slightly less than 1.3, but each bill is rounded to 130 cents before it is added. The
  // 5000 bills therefore add exactly 650,000 cents, with no error building up.
  for (int i = 0; i < 5000; ++i) w.take_payment(1.3f);
  EXPECT_EQ(w.cash(), 10'000'000 + 5000 * 130);
}

TEST_F(WalletTest, ACashStoredAsAThirtyTwoBitFloatReadsRoundedToTheCent) {
  struct Case {
    float stored;
    Cents read;
  };
  const Case cases[] = {
      {1234.56f, 123456},      // 1234.56005859375 as a float
      {0.1f, 10},              // 0.100000001490116
      {99999.99f, 9999999},    // 99999.9921875
      {131072.13f, 13107212},  // 131072.125, a tie: half to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written with set_float to the key that is otherwise written as a double, as a value from an
    // older save would be.
    store.set_float(keys_for(Mode::grocery).cash, c.stored);
    EXPECT_EQ(wallet(Mode::grocery).cash(), c.read);
    // Any change of the cash rewrites the key: 1234.56f reads as 123456 cents, and after the bonus
    // the store holds the double for 123556.
    wallet(Mode::grocery).add_bonus(100);
    EXPECT_EQ(stored_cash(Mode::grocery), dollars_of(c.read + 100))
        << "the next write stores the exact amount";
  }
}

TEST_F(WalletTest, TheModesKeepTheirOwnCashAndAListenerHearsWhichMode) {
  store.set_double(keys_for(Mode::grocery).cash, 5.0);
  wallet(Mode::electronics).add_reward(1000);
  EXPECT_EQ(wallet(Mode::grocery).cash(), 500);
  // The electronics cash had no stored value, so it counted from zero, and the grocery cash was
  // left out of the reward.
  EXPECT_EQ(wallet(Mode::electronics).cash(), 1000);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].mode, Mode::electronics);
}

TEST_F(WalletTest, AListenerDisconnectedInARaiseIsNotToldAgain) {
  WalletListeners& listeners = Wallet::listeners(world);
  std::vector<std::string> order;
  // Declared ahead of its connection because the first callback refers to it; it gets its real
  // value below, before anything is raised.
  WalletListeners::Connection second = 0;
  const WalletListeners::Connection first = listeners.connect([&](const WalletChange&) {
    order.push_back("first");
    // The first listener ends the second during the very raise that would have reached it next, so
    // the second is not called even once.
    listeners.disconnect(second);
  });
  second = listeners.connect([&](const WalletChange&) { order.push_back("second"); });
  wallet().add_bonus(100);
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  listeners.disconnect(first);
  wallet().add_bonus(100);
  // Still one entry: by now both of this test's connections have ended.
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  EXPECT_EQ(heard.size(), 2u) << "the fixture's listener, connected first, heard both";
}

}  // namespace
}  // namespace sk
