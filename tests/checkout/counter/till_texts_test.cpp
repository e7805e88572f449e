// The till's words and the cash a customer hands over, each a single operation.
#include "checkout/till_texts.h"

#include <cmath>

#include <gtest/gtest.h>

namespace sk::test {
namespace {

struct CaptionCase {
  std::string_view caption;
  Cents cents;
  const char* shown;
};

TEST(TillTexts, EachAmountReadsItsCaptionAndTheCent) {
  // The last row, 123456789 cents, is more than a float can hold exactly, so a conversion through
  // float would show up here.
  const CaptionCase cases[] = {
      {kBillCaption, 5, "Bill $ 0.05"},     {kBillCaption, 150, "Bill $ 1.50"},
      {kPaidCaption, 1320, "Paid $ 13.20"}, {kChangeCaption, 10000, "Change $ 100.00"},
      {kGivenCaption, 0, "Given $ 0.00"},   {kPaidCaption, 123456789, "Paid $ 1234567.89"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(captioned_amount(c.caption, c.cents), c.shown);
    EXPECT_EQ(amount_in(c.shown), c.cents) << "what the till shows reads back as it was";
  }
}

TEST(TillTexts, TheCardDisplayAndThePaymentTakenSayWhatTheyAre) {
  EXPECT_EQ(card_display(""), "Card $ ");
  // The typed text is shown as it stands: "12.3" gains no second decimal, unlike the amounts made
  // from cents.
  EXPECT_EQ(card_display("12.3"), "Card $ 12.3");
  EXPECT_EQ(earned_text(462), "+4.62");
  EXPECT_EQ(earned_text(5), "+0.05");
  EXPECT_EQ(earned_text(-2200), "-22.00");
}

struct OfferCase {
  const char* name;
  // The draw is in dollars while the other amounts are in cents, so 13.2374 becomes 1323.74 and is
  // handed over as 1324.
  double drawn;
  Cents bill;
  Cents ceiling;
  Cents handed;
};

TEST(TillTexts, TheCashHandedOverIsWholeCentsBetweenTheBillAndTheCeiling) {
  // 13.125 is exact in binary, so 1312.5 is a true tie and goes to the even 1312. The bill
  // outranks the ceiling: 12000 against 10000 gives 12000.
  const OfferCase cases[] = {
      {"rounded to the cent", 13.2374, 150, 10000, 1324},
      {"a tie to the even cent", 13.125, 150, 10000, 1312},
      {"never below the bill", 1.4, 150, 10000, 150},
      {"never above the ceiling", 100.004, 150, 10000, 10000},
      {"a bill above the ceiling is paid in full", 120.0, 12000, 10000, 12000},
      {"not a number is the bill", std::nan(""), 150, 10000, 150},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cash_offered(c.drawn, c.bill, c.ceiling), c.handed) << c.name;
}

}  // namespace
}  // namespace sk::test
