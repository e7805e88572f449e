// The autopilot's money audit: every payment and order must move the cash by its amount, and
// the cash must stay the account's sum, exactly to the cent.
#include "app/autopilot/money_audit.h"

#include <gtest/gtest.h>

namespace sk::autopilot {
namespace {

using Entry = MoneyAudit::Entry;

// Each booking gives the amount, then the cash after it: 0 + 450 = 450, + 100 = 550, - 400 = 150,
// - 150 = 0. An empty result means the figures agree.
TEST(MoneyAudit, AGroceryDayThatAddsUpIsClean) {
  MoneyAudit audit;
  EXPECT_FALSE(audit.open(Mode::grocery, 0));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::bill, 450, 450));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::bonus, 100, 550));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::order, 400, 150));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::wages, 150, 0));
  EXPECT_FALSE(audit.open(Mode::grocery, 0)) << "back in the shop, the cash is as it was";
  // Six calls but five checks: the first opening has no earlier balance to be compared with.
  EXPECT_EQ(audit.checks(), 5);
  // Amounts add up whichever way the money went: 450 + 100 + 400 + 150.
  EXPECT_EQ(audit.money_checked(), 1100);
  EXPECT_EQ(audit.account(Mode::grocery).expected(), 0);
}

TEST(MoneyAudit, EachWayMoneyGoesMissingIsCaughtWithTheFigures) {
  struct Case {
    const char* story;
    Entry entry;
    Cents amount;
    Cents cash_after;  // from 10.00
  };
  // From 1000, a bill of 320 should leave 1320, an order of 200 should leave 800 and wages of 300
  // should leave 700; each row ends elsewhere.
  const Case cases[] = {
      {"a bill not paid in", Entry::bill, 320, 1000},
      {"a bill paid in twice", Entry::bill, 320, 1640},
      {"an order charged twice", Entry::order, 200, 600},
      {"an order not charged", Entry::order, 200, 1000},
      {"wages not paid out", Entry::wages, 300, 1000},
      {"wages paid in", Entry::wages, 300, 1300},
      {"a cent short", Entry::bill, 320, 1319},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // A new audit for each case, so one case's error cannot carry into the next.
    MoneyAudit audit;
    ASSERT_FALSE(audit.open(Mode::electronics, 1000));
    const auto off = audit.book(Mode::electronics, c.entry, c.amount, c.cash_after);
    ASSERT_TRUE(off);
    EXPECT_NE(off->find("electronics"), std::string::npos) << *off;
    EXPECT_NE(off->find("10.00"), std::string::npos) << "the figures: " << *off;
  }
}

TEST(MoneyAudit, TheModesKeepTheirOwnAccounts) {
  MoneyAudit audit;
  ASSERT_FALSE(audit.open(Mode::grocery, 500));
  ASSERT_FALSE(audit.open(Mode::electronics, 10000));
  EXPECT_FALSE(audit.book(Mode::electronics, Entry::bill, 1200, 11200));
  // 1700 is 500 plus the 1200 billed in electronics: what the grocery would hold if that bill had
  // landed in the wrong shop.
  EXPECT_TRUE(audit.open(Mode::grocery, 1700)) << "the grocery's cash changed behind its back";
}

TEST(MoneyAudit, LargeCashIsCheckedToTheCentWithNoTolerance) {
  MoneyAudit audit;
  // At a million dollars a 32-bit float moves in steps of 6.25 cents, too coarse to show a missing
  // cent.
  ASSERT_FALSE(audit.open(Mode::grocery, 100'000'000));  // a million dollars
  Cents cash = 100'000'000;
  for (int i = 0; i < 1000; ++i) {
    // The cash moves first, because a booking is given the balance after it.
    cash += 31;
    ASSERT_FALSE(audit.book(Mode::grocery, Entry::bill, 31, cash)) << i;
  }
  EXPECT_TRUE(audit.book(Mode::grocery, Entry::bill, 31, cash + 30)) << "one cent short";
  EXPECT_TRUE(audit.open(Mode::grocery, cash + 62)) << "the account stays off by that cent";
}

}  // namespace
}  // namespace sk::autopilot
