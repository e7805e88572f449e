/*
 * Checks how amounts of money become text, how that text is read back, and how two amounts are
 * compared. Formatting, reading and comparing have to round alike, ties going to the even
 * neighbour, or the till would show an amount that its own check then refuses. The tables pin
 * single values down, and one test sweeps a whole range to show that the three agree.
 */
#include "core/money.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace sk {
namespace {

// One amount and its text in each format. The formats differ in decimals and in the side the
// dollar sign stands on; plain prints the float without rounding it to cents.
struct FormatCase {
  float amount;
  const char* cash;
  const char* label;
  const char* change;
  const char* panel;
  const char* plain;
};

// 99.99 becomes 100.0 wherever one decimal is shown. 4.1 times 3 falls just under 12.3 as a float:
// the rounding formats hide that, and the plain one shows 12.299999.
TEST(Money, FormatsOfEachDisplay) {
  const FormatCase cases[] = {
      {0.0f, "0.00", "0.0 $", "0.00 $", "$ 0.0", "0"},
      {12.0f, "12.00", "12.0 $", "12.00 $", "$ 12.0", "12"},
      {12.5f, "12.50", "12.5 $", "12.50 $", "$ 12.5", "12.5"},
      {99.99f, "99.99", "100.0 $", "99.99 $", "$ 100.0", "99.99"},
      {4.1f * 3.0f, "12.30", "12.3 $", "12.30 $", "$ 12.3", "12.299999"},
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

struct TieCase {
  float amount;
  const char* one_decimal;   // "0.0": shelf labels, the bill, the price panel
  const char* two_decimals;  // "0.00": the HUD cash and the change
};

TEST(Money, ATieRoundsToEvenInEveryFormatAndANearTieTheWayItsFloatLies) {
  const TieCase cases[] = {
      // Exact ties in a float: to the even neighbour, down or up.
      {12.25f, "12.2", "12.25"},
      {0.25f, "0.2", "0.25"},
      {0.75f, "0.8", "0.75"},
      {0.125f, "0.1", "0.12"},
      {0.375f, "0.4", "0.38"},
      {0.625f, "0.6", "0.62"},
      {37.125f, "37.1", "37.12"},
      // Amounts whose float lies just above a tie round up, just below it round down.
      {0.15f, "0.2", "0.15"},     // 0.1500000059...
      {0.35f, "0.3", "0.35"},     // 0.3499999940...
      {12.35f, "12.4", "12.35"},  // 12.3500003814...
      {2.675f, "2.7", "2.67"},    // 2.6749999523...
      {1.005f, "1.0", "1.00"},    // 1.0049999952...
      {0.045f, "0.0", "0.05"},    // 0.0450000017...
      {7.655f, "7.7", "7.66"},    // 7.6550002098...
      // Not ties at all.
      {12.34f, "12.3", "12.34"},
      {0.3f, "0.3", "0.30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(format_price_label(c.amount), std::string(c.one_decimal) + " $");
    EXPECT_EQ(format_panel_price(c.amount), std::string("$ ") + c.one_decimal);
    EXPECT_EQ(format_cash(c.amount), c.two_decimals);
    EXPECT_EQ(format_change(c.amount), std::string(c.two_decimals) + " $");
  }
}

TEST(Money, WhatTheTillShowsPassesTheCheckOfTheAmountItShows) {
  // Every eighth of a cent up to 40 dollars: every kind of tie and the amounts around them.
  for (int eighths = 0; eighths <= 40 * 800; ++eighths) {
    // One step is 1/800 of a dollar. Step 100 is 0.125, a tie between 12 and 13 cents: it is shown
    // as $ 0.12, and typing 0.12 must then pass as equal to 0.125.
    const float amount = static_cast<float>(eighths) / 800.0f;
    const std::string shown = format_dollars(cents_of(amount));
    SCOPED_TRACE(shown);
    const std::optional<Cents> read = amount_in(shown);
    // ASSERT stops the sweep at the first failure, which also keeps the next line from reading an
    // empty optional.
    ASSERT_TRUE(read);
    ASSERT_EQ(*read, cents_of(amount));
    // Skips the dollar sign and the space, leaving the digits a player would type.
    const float typed = std::stof(shown.substr(2));
    ASSERT_TRUE(money_equal(typed, amount, kCardDecimals));
    ASSERT_TRUE(money_equal(typed, amount, kChangeDecimals));
  }
}

struct TillAmountCase {
  // A double, since a float cannot hold 1234567.89 to the cent. The largest case comes to about
  // nine million million cents, far more than 32 bits hold.
  double dollars;
  const char* shown;
};

TEST(Money, TheTillShowsEveryAmountToTheCentAndReadsItBack) {
  const TillAmountCase cases[] = {
      {0.0, "$ 0.00"},
      {0.05, "$ 0.05"},
      {1.5, "$ 1.50"},
      {13.2, "$ 13.20"},
      {100.0, "$ 100.00"},
      {1234567.89, "$ 1234567.89"},
      {90000000000.01, "$ 90000000000.01"},
      {-0.5, "$ -0.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const Cents cents = cents_of(c.dollars);
    EXPECT_EQ(format_dollars(cents), c.shown);
    // The amount is found behind a label, here "Bill ". The sweep above reads it without one.
    EXPECT_EQ(amount_in(std::string("Bill ") + c.shown), cents);
  }
}

// An amount needs a dollar sign and a space, at least one digit, a point and exactly two decimals,
// with nothing after them. A comma, a plus sign or a dollar sign at the end makes the text read as
// none.
TEST(Money, ATextWithoutATillAmountReadsAsNone) {
  for (const char* text : {"", "Bill", "Bill $ ", "Bill $ 1.5", "Bill $ 1.500", "Bill $ .50",
                           "Bill $ 1,50", "Bill $ +1.50", "Bill $ 1.5x", "12.30 $", "Card $ 12."})
    EXPECT_FALSE(amount_in(text)) << text;
}

// Both sides are rounded before comparing, so the number of decimals decides: 12.3 and 12.34 are
// equal at one decimal and differ at two.
TEST(Money, ComparisonsRoundBothSidesToTheirDecimals) {
  EXPECT_TRUE(money_equal(12.3f, 12.34f, 1));
  EXPECT_FALSE(money_equal(12.3f, 12.34f, 2));
  EXPECT_TRUE(money_equal(12.34f, 12.34f, 2));
  EXPECT_TRUE(money_equal(12.2f, 12.25f, 1)) << "12.25 rounds half to even: 12.2";
  EXPECT_FALSE(money_equal(12.3f, 12.25f, 1));
  EXPECT_TRUE(money_equal(0.1f + 0.2f, 0.3f, 2));
  EXPECT_TRUE(money_equal(0.12f, 0.125f, 2)) << "0.125 rounds half to even: 0.12";
  EXPECT_FALSE(money_equal(0.13f, 0.125f, 2));
}

TEST(Money, RoundedAmountsAreTheChecksDoubles) {
  EXPECT_DOUBLE_EQ(rounded_amount(12.25f, 1), 12.2);
  EXPECT_DOUBLE_EQ(rounded_amount(0.125f, kChangeDecimals), 0.12);
  EXPECT_DOUBLE_EQ(rounded_amount(0.15f, 1), 0.2);
  EXPECT_DOUBLE_EQ(rounded_amount(12.25f, kCardDecimals), 12.25);
  EXPECT_DOUBLE_EQ(rounded_amount(2.675f, kChangeDecimals), 2.67);
}

}  // namespace
}  // namespace sk
