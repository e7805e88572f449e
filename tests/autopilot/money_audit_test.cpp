// The autopilot's money audit: every payment and order must move the cash by its amount, and
// the cash must stay the account's sum, to the cent.
#include "app/autopilot/money_audit.h"

#include <gtest/gtest.h>

namespace sk::autopilot {
namespace {

using Entry = MoneyAudit::Entry;

// Each call returns nothing when the cash adds up: 0 + 4.50 + 1.00 - 5.50 = 0. The five calls
// count as four checks, as the first open has no earlier balance to compare with. The money
// checked adds orders as positive amounts: 4.50 + 1.00 + 5.50 = 11.00.
TEST(MoneyAudit, AGroceryDayThatAddsUpIsClean) {
  MoneyAudit audit;
  EXPECT_FALSE(audit.open(Mode::grocery, 0.0));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::bill, 4.5, 4.5));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::bonus, 1.0, 5.5));
  EXPECT_FALSE(audit.book(Mode::grocery, Entry::order, 5.5, 0.0));
  EXPECT_FALSE(audit.open(Mode::grocery, 0.0)) << "back in the shop, the cash is as it was";
  EXPECT_EQ(audit.checks(), 4);
  EXPECT_DOUBLE_EQ(audit.money_checked(), 11.0);
  EXPECT_DOUBLE_EQ(audit.account(Mode::grocery).expected(), 0.0);
}

TEST(MoneyAudit, EachWayMoneyGoesMissingIsCaughtWithTheFigures) {
  struct Case {
    const char* story;
    Entry entry;
    double amount;
    double cash_after;  // from 10.00
  };
  // From 10.00 a bill of 3.20 must leave 13.20 and an order of 2.00 must leave 8.00; each row ends
  // on another figure, the last only one cent away.
  const Case cases[] = {
      {"a bill not paid in", Entry::bill, 3.2, 10.0},
      {"a bill paid in twice", Entry::bill, 3.2, 16.4},
      {"an order charged twice", Entry::order, 2.0, 6.0},
      {"an order not charged", Entry::order, 2.0, 10.0},
      {"a cent short", Entry::bill, 3.2, 13.19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // A new audit for each case keeps one mismatch from shifting the balance of the next.
    MoneyAudit audit;
    ASSERT_FALSE(audit.open(Mode::electronics, 10.0));
    const auto off = audit.book(Mode::electronics, c.entry, c.amount, c.cash_after);
    ASSERT_TRUE(off);
    EXPECT_NE(off->find("electronics"), std::string::npos) << *off;
    EXPECT_NE(off->find("10.00"), std::string::npos) << "the figures: " << *off;
  }
}

TEST(MoneyAudit, TheModesKeepTheirOwnAccounts) {
  MoneyAudit audit;
  ASSERT_FALSE(audit.open(Mode::grocery, 5.0));
  ASSERT_FALSE(audit.open(Mode::electronics, 100.0));
  EXPECT_FALSE(audit.book(Mode::electronics, Entry::bill, 12.0, 112.0));
  // The grocery account still expects 5.00. 17.00 is what it would hold had the electronics bill
  // of 12.00 been paid into it.
  EXPECT_TRUE(audit.open(Mode::grocery, 17.0)) << "the grocery's cash changed behind its back";
}

TEST(MoneyAudit, TheRoundingOfLargeThirtyTwoBitCashIsAllowedAndNoMore) {
  MoneyAudit audit;
  ASSERT_FALSE(audit.open(Mode::grocery, 20000.0));
  // At 20,000 a 32-bit float steps by about 0.002: each sum may round by half of that.
  double cash = 20000.0;
  // The drift adds up, from 0.0009 on the first payment to 0.009 on the tenth, so an allowance for
  // one rounding alone would not cover the distance from the exact sum.
  for (int i = 0; i < 10; ++i) {
    cash += 0.31;
    const auto stored = static_cast<double>(static_cast<float>(cash + 0.0009 * (i + 1)));
    EXPECT_FALSE(audit.book(Mode::grocery, Entry::bill, 0.31, stored)) << i;
  }
  EXPECT_TRUE(audit.book(Mode::grocery, Entry::bill, 0.31, cash + 0.31 + 0.05)) << "five cents";
}

}  // namespace
}  // namespace sk::autopilot
