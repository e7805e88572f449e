#include "core/money.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

struct FormatCase {
  float amount;
  const char* cash;
  const char* label;
  const char* change;
  const char* panel;
  const char* plain;
};

TEST(Money, FormatsOfEachDisplay) {
  const FormatCase cases[] = {
      {0.0f, "0.00", "0.0 $", "0.00 $", "$ 0.0", "0"},
      {12.0f, "12.00", "12.0 $", "12.00 $", "$ 12.0", "12"},
      {12.5f, "12.50", "12.5 $", "12.50 $", "$ 12.5", "12.5"},
      {12.25f, "12.25", "12.3 $", "12.25 $", "$ 12.3", "12.25"},
      {0.125f, "0.13", "0.1 $", "0.13 $", "$ 0.1", "0.125"},
      {99.99f, "99.99", "100.0 $", "99.99 $", "$ 100.0", "99.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(format_cash(c.amount), c.cash);
    EXPECT_EQ(format_price_label(c.amount), c.label);
    EXPECT_EQ(format_change(c.amount), c.change);
    EXPECT_EQ(format_panel_price(c.amount), c.panel);
    EXPECT_EQ(format_plain(c.amount), c.plain);
  }
}

TEST(Money, ComparisonsRoundBothSidesToTheirDecimals) {
  EXPECT_TRUE(money_equal(12.3f, 12.34f, 1));
  EXPECT_FALSE(money_equal(12.3f, 12.34f, 2));
  EXPECT_TRUE(money_equal(12.34f, 12.34f, 2));
  EXPECT_TRUE(money_equal(12.2f, 12.25f, 1)) << "12.25 rounds half to even: 12.2";
  EXPECT_FALSE(money_equal(12.3f, 12.25f, 1));
  EXPECT_TRUE(money_equal(0.1f + 0.2f, 0.3f, 2));
}

}  // namespace
}  // namespace sk
