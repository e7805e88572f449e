// The cashier's decisions at the till: what to do next, the change it lays out and the keys it
// types on the card terminal.
#include "interaction/cashier_moves.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sk {
namespace {

TEST(CashierMoves, ThePaymentUnderWayComesFirstAndThePlayersTillIsLeftAlone) {
  struct Case {
    const char* story;
    TillView till;
    TillMove move;
  };
  // Every flag but player_at_till is set, so each case built from it shows which move wins while
  // other work is still waiting.
  const TillView all{.guide_over = true,
                     .player_at_till = false,
                     .cash_panel_open = true,
                     .card_panel_open = true,
                     .payment_held_out = true,
                     .item_to_scan = true};
  // Changes a copy, so no case sees the change made for another.
  auto but = [&](auto change) {
    TillView t = all;
    change(t);
    return t;
  };
  // The order of work shows in what is switched off: with both panels open the change comes first,
  // without the cash panel the card bill, and without either the payment held out, even though an
  // item still waits to be scanned.
  const Case cases[] = {
      {"an empty till", {.guide_over = true}, TillMove::wait},
      {"during the guide", but([](TillView& t) { t.guide_over = false; }), TillMove::wait},
      {"the player at the till", but([](TillView& t) { t.player_at_till = true; }), TillMove::wait},
      {"change to give", all, TillMove::give_change},
      {"a card bill to type", but([](TillView& t) { t.cash_panel_open = false; }),
       TillMove::type_bill},
      {"a payment held out",
       but([](TillView& t) { t.cash_panel_open = t.card_panel_open = false; }),
       TillMove::take_payment},
      {"an item to scan", {.guide_over = true, .item_to_scan = true}, TillMove::scan_item},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    EXPECT_EQ(next_till_move(c.till), c.move);
  }
}

TEST(CashierMoves, TheChangeLaidOutIsTheChangeDueToTheCent) {
  const std::vector<MoneyButton> till =
      money_buttons({"Note1", "Note5", "Note10", "Note20", "Note50", "Coin1", "Coin5", "Coin10",
                     "Coin25", "Coin50", "OK", "Reset"});
  ASSERT_EQ(till.size(), 10u) << "OK and Reset lay out no money";
  for (const Cents change : {Cents{0}, Cents{1}, Cents{4}, Cents{99}, Cents{437}, Cents{7388},
                             Cents{9999}, Cents{123456}}) {
    SCOPED_TRACE(change);
    const auto presses = change_presses(change, till);
    ASSERT_TRUE(presses);
    Cents laid = 0;
    for (const std::string& name : *presses)
      for (const MoneyButton& b : till)
        if (b.name == name) laid += b.value;
    EXPECT_EQ(laid, change);
  }
  // 7388 cents is 50 + 20 + 3 x 1 in notes, which leaves 88: 50 + 25 + 10 and three single cents,
  // with Coin5 passed over because only 3 are left after the 10.
  EXPECT_EQ(*change_presses(7388, till),
            (std::vector<std::string>{"Note50", "Note20", "Note1", "Note1", "Note1", "Coin50",
                                      "Coin25", "Coin10", "Coin1", "Coin1", "Coin1"}))
      << "largest first, as a cashier counts";
  EXPECT_FALSE(change_presses(3, money_buttons({"Note1", "Coin5"})))
      << "no coin small enough: it says so rather than giving the wrong change";
}

TEST(CashierMoves, TheBillIsTypedAsTheTillShowsIt) {
  // A zero at the end of the cents is dropped, so 1250 is typed 12.5; in 305 the zero stands
  // before the 5 and stays, and 4000 has no cents and so no point.
  EXPECT_EQ(bill_keys(1250), (std::vector<std::string>{"Key1", "Key2", "KeyPoint", "Key5"}));
  EXPECT_EQ(bill_keys(305), (std::vector<std::string>{"Key3", "KeyPoint", "Key0", "Key5"}));
  EXPECT_EQ(bill_keys(4000), (std::vector<std::string>{"Key4", "Key0"}));
}

TEST(CashierMoves, OnlyNotesAndCoinsWithAnAmountCount) {
  // Refused in turn: no number, an amount of zero, a word other than Note or Coin, and a letter
  // after the number.
  const auto buttons = money_buttons({"Note", "Coin0", "Notes5", "Note2x", "Coin25"});
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].value, 25);
}

}  // namespace
}  // namespace sk
