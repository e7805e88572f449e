// Paying in cash: the customer's offer, the change laid out with notes and coins, OK and Reset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "checkout/card_terminal.h"
#include "checkout/checkout_fixture.h"
#include "common/game/manager_counts.h"
#include "core/money.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// The cash panel's buttons, largest first, with their value in cents.
constexpr std::pair<Cents, const char*> kMoneyButtons[] = {
    {5000, "Notes/Note50"}, {2000, "Notes/Note20"}, {1000, "Notes/Note10"}, {500, "Notes/Note5"},
    {100, "Notes/Note1"},   {50, "Coins/Coin50"},   {25, "Coins/Coin25"},   {10, "Coins/Coin10"},
    {5, "Coins/Coin5"},     {1, "Coins/Coin1"}};

/// Lays out `cents` with the panel's buttons, largest first.
template <Mode M>
void lay_out(CheckoutShop<M>& shop, Cents cents) {
  // Takes the largest piece that still fits, as often as it fits, then moves to the next. For 765
  // cents that is one 5, two 1s, then 50, 10 and 5 cents. The one-cent coin comes last, so every
  // positive amount is met exactly; zero presses nothing. The order of kMoneyButtons matters: with
  // small values first, they would use up the whole amount.
  for (const auto& [value, button] : kMoneyButtons)
    while (cents >= value) {
      // A press that fails ends the helper with the change incomplete, while the calling test goes
      // on.
      ASSERT_TRUE(shop.press(button));
      cents -= value;
    }
}

template <Mode M>
Cents change_due_in_cents(CheckoutShop<M>& shop) {
  // An amount such as 7.65 has no exact binary form, so times 100 it may land a hair beside 765.
  // Rounding gives the whole cent where a plain cast could drop one.
  return std::llround(shop.counter().change_due_rounded * 100.0);
}

template <class P>
class CashPayment : public ::testing::Test {
 protected:
  static constexpr Mode kMode = P::kMode;
  CheckoutShop<kMode> shop_;
};
TYPED_TEST_SUITE(CashPayment, BothShops, ShopName);

TYPED_TEST(CashPayment, TheCashPropOpensTheCashPanel) {
  auto& shop = this->shop_;
  RecordingCustomer& customer = shop.customer_ready_to_pay(2, 3.7f, Pays::cash);

  EXPECT_TRUE(shop.part("CashPanel").active_self());
  EXPECT_TRUE(shop.part("CashPanelText").active_self());
  EXPECT_FALSE(shop.part("CardPanel").active_self());
  EXPECT_FALSE(customer.payment_prop->active_self());
  EXPECT_EQ(customer.events.back(), "Idle 1");
  EXPECT_EQ(shop.plays(&SoundBoard::key_sound), 1);
}

// The bill, the cash paid and the change each say what they are, to the cent, and add up as
// they read: whatever the customer hands over, bill + change = paid.
TYPED_TEST(CashPayment, TheAmountsShowTheirCaptionsToTheCentAndAddUp) {
  auto& shop = this->shop_;
  // The price goes up by 1.3 cents per customer to reach bills with parts of a cent. The second
  // customer's three items at 4.113 come to 12.339, which has to show as whole cents and still add
  // up with the change.
  for (int customer = 0; customer < 20; ++customer) {
    shop.customer_ready_to_pay(3, 4.1f + 0.013f * static_cast<float>(customer), Pays::cash);
    // The texts are copied, because completing the payment empties the labels.
    const std::string bill = shop.label("BillLabel").text;
    const std::string paid = shop.label("ReceivedLabel").text;
    const std::string change = shop.label("ChangeLabel").text;
    SCOPED_TRACE(bill + " / " + paid + " / " + change);
    EXPECT_THAT(bill, MatchesRegex("Bill \\$ [0-9]+\\.[0-9][0-9]"));
    EXPECT_THAT(paid, MatchesRegex("Paid \\$ [0-9]+\\.[0-9][0-9]"));
    EXPECT_THAT(change, MatchesRegex("Change \\$ [0-9]+\\.[0-9][0-9]"));
    // Stops the test if a label holds no amount, since the lines below read the optionals without
    // a check.
    ASSERT_TRUE(amount_in(bill) && amount_in(paid) && amount_in(change));
    // Compared in whole cents as read from the labels, so no float error can hide or cause a
    // difference of one cent.
    EXPECT_EQ(*amount_in(bill) + *amount_in(change), *amount_in(paid));
    EXPECT_EQ(change_due_in_cents(shop), *amount_in(change));
    // Lays out what the label says rather than what the counter holds, as a player would. The
    // payment also has to complete, so that the next customer finds the panel closed.
    lay_out(shop, *amount_in(change));
    ASSERT_TRUE(shop.press("OK"));
    ASSERT_FALSE(shop.part("CashPanel").active_self()) << "the change as shown was refused";
  }
}

TYPED_TEST(CashPayment, TheChangeLaidOutShowsWithItsCaption) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(3, 4.1f, Pays::cash);
  EXPECT_EQ(shop.label("BillLabel").text, "Bill $ 12.30");
  for (const char* button :
       {"Notes/Note5", "Notes/Note1", "Notes/Note1", "Coins/Coin50", "Coins/Coin10", "Coins/Coin5"})
    shop.press(button);
  // 5 + 1 + 1 + 0.50 + 0.10 + 0.05 = 7.65. The label is read without a run in between, so it must
  // follow each press at once.
  EXPECT_EQ(shop.label("GivenLabel").text, "Given $ 7.65");
}

TYPED_TEST(CashPayment, ExactChangeTurnsGreenAndOkCompletesThePayment) {
  auto& shop = this->shop_;
  shop.store().set_float(shop.keys().cash, 20.0f);
  RecordingCustomer& customer = shop.customer_ready_to_pay(3, 4.1f, Pays::cash);
  // Kept in a copy, as the payment sets the counter's bill back to zero.
  const float bill = shop.counter().bill;

  lay_out(shop, change_due_in_cents(shop));
  shop.run(0.5);
  EXPECT_EQ(shop.label("GivenLabel").color, CashCounterT<TestFixture::kMode>::kMatchColour);
  // A copy of the references, since OK empties the counter's own list; they are needed below to
  // see whether the objects are gone.
  const std::vector<ObjectRef> tray = shop.counter().money_on_tray;
  // With an empty tray the loop at the end would check nothing and still pass.
  ASSERT_FALSE(tray.empty());

  ASSERT_TRUE(shop.press("OK"));
  // The player earns the bill, not what the customer handed over.
  EXPECT_FLOAT_EQ(shop.cash(), 20.0f + bill);
  EXPECT_FALSE(shop.part("CashPanel").active_self());
  EXPECT_FALSE(shop.part("CashPanelText").active_self());
  EXPECT_TRUE(shop.part("PaymentSuccess").active_self());
  EXPECT_TRUE(shop.manager().checkout_message->active_self());
  EXPECT_THAT(customer.events,
              ElementsAre("Given cash", "show_payment_prop", "Idle 1", "resume", "Walk"));
  EXPECT_EQ(shop.label("BillLabel").text, "") << "no bill between customers";
  // The cash's amounts are gone until the next cash payment.
  EXPECT_EQ(shop.label("ReceivedLabel").text, "");
  EXPECT_EQ(shop.label("ChangeLabel").text, "");
  EXPECT_EQ(shop.label("GivenLabel").text, "");
  EXPECT_FLOAT_EQ(shop.counter().bill, 0.0f);
  EXPECT_EQ(shop.counter().items_scanned, 0);
  EXPECT_EQ(shop.plays(&SoundBoard::cash_payment_sound), 1);
  EXPECT_TRUE(shop.counter().money_on_tray.empty());
  // The counter's list is empty right after OK, but the objects themselves are looked at only
  // after a short run.
  shop.run(0.02);
  for (const ObjectRef& money : tray) EXPECT_FALSE(money);
}

// A wrong change with OK takes no payment, and says so on the panel's line for a moment, as the
// card terminal says what is wrong.
TYPED_TEST(CashPayment, ChangeOneCentOffStaysRedAndOkSaysItIsNotRight) {
  auto& shop = this->shop_;
  shop.store().set_float(shop.keys().cash, 20.0f);
  shop.customer_ready_to_pay(2, 3.7f, Pays::cash);
  const Cents due = change_due_in_cents(shop);
  // line refers to the live component and follows its changes, while words is a copy of the text
  // from before the refusal.
  const Text& line = *shop.part("CashPanelText").template get_component<Text>();
  const std::string words = line.text;

  // One cent short, or one cent too much when nothing is due, because a negative amount cannot be
  // laid out: 260 due gives 259, and 0 due gives 1.
  lay_out(shop, due > 0 ? due - 1 : due + 1);
  EXPECT_EQ(shop.label("GivenLabel").color, CashCounterT<TestFixture::kMode>::kMismatchColour);
  shop.press("OK");
  EXPECT_FLOAT_EQ(shop.cash(), 20.0f);
  EXPECT_TRUE(shop.part("CashPanel").active_self());
  EXPECT_EQ(shop.plays(&SoundBoard::cash_payment_sound), 0);
  EXPECT_EQ(line.text, CashCounterT<TestFixture::kMode>::kWrongChangeWords);
  EXPECT_EQ(shop.plays(&SoundBoard::error_sound), 1);
  shop.press("OK");  // pressed again while it says so: the words it had still come back
  // Long enough for the message to run out. Had the second press saved the line's text again, it
  // would have saved the message, and that would stay here.
  shop.run(2.5);
  EXPECT_EQ(line.text, words);
}

TYPED_TEST(CashPayment, ResetTakesBackAllTheChange) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(2, 3.7f, Pays::cash);
  // With no change due there would be nothing for Reset to take back, and the OK at the end would
  // complete the payment.
  ASSERT_NE(change_due_in_cents(shop), 0);
  lay_out(shop, change_due_in_cents(shop));
  shop.run(0.1);
  const std::vector<ObjectRef> tray = shop.counter().money_on_tray;

  ASSERT_TRUE(shop.press("Reset"));
  // After Reset the label shows zero, whereas a completed payment leaves it empty: the sale is
  // still open.
  EXPECT_EQ(shop.label("GivenLabel").text, "Given $ 0.00");
  EXPECT_EQ(shop.label("GivenLabel").color, CashCounterT<TestFixture::kMode>::kMismatchColour);
  EXPECT_TRUE(shop.counter().money_on_tray.empty());
  EXPECT_EQ(shop.plays(&SoundBoard::clear_sound), 1);
  shop.run(0.02);
  for (const ObjectRef& money : tray) EXPECT_FALSE(money);

  // Change is due, so OK after a reset does nothing.
  shop.press("OK");
  EXPECT_TRUE(shop.part("CashPanel").active_self());
}

TYPED_TEST(CashPayment, NotesAndCoinsLandOnAlternateTraySpots) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(1, 3.7f, Pays::cash);
  // Each button with the number of the tray spot it must reach. Notes use spots 0 and 1, coins 2
  // and 3, and each kind starts on the higher one, so the three notes go to 1, 0 and 1.
  const std::pair<const char*, int> laid_out[] = {{"Notes/Note1", 1},
                                                  {"Notes/Note5", 0},
                                                  {"Coins/Coin1", 3},
                                                  {"Coins/Coin5", 2},
                                                  {"Notes/Note1", 1}};
  for (const auto& [button, spot] : laid_out) {
    SCOPED_TRACE(button);
    shop.press(button);
    // Lets the glide to the tray end; the positions are then compared exactly.
    shop.run(0.4);
    const GameObject& money = *shop.counter().money_on_tray.back();
    const GameObject& tray_spot = shop.part("Tray/Spot" + std::to_string(spot));
    EXPECT_EQ(money.position(), tray_spot.position());
  }
}

TYPED_TEST(CashPayment, TwoNotesWithinOneGlideBothEndOnTheSecondsSpot) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(1, 3.7f, Pays::cash);
  shop.press("Notes/Note1");
  // Much shorter than the glide, so the first note is still on its way when the second is pressed.
  shop.run(0.02);
  shop.press("Notes/Note1");
  shop.run(0.5);
  const glm::vec3 spot0 = shop.part("Tray/Spot0").position();
  // Left alone, the first note would end on spot 1, as in the test above. The second press sends
  // it to spot 0 along with the second note.
  EXPECT_EQ(shop.counter().money_on_tray[0]->position(), spot0);
  EXPECT_EQ(shop.counter().money_on_tray[1]->position(), spot0);
}

TYPED_TEST(CashPayment, APaymentTakesThePayingCustomerOffTheList) {
  auto& shop = this->shop_;
  // Someone who came in earlier is still shopping.
  const ObjectRef browsing = shop.world().create_object("Browsing").ref();
  shop.spawner().customers.push_back(browsing);
  RecordingCustomer& paying = shop.customer_ready_to_pay(1, 3.7f, Pays::cash);
  // The spawner lists the customer's root object, while the component sits on the body below it,
  // hence the parent.
  const ObjectRef paying_root = paying.game_object().parent();
  ASSERT_THAT(shop.spawner().customers, ElementsAre(browsing, paying_root));

  lay_out(shop, change_due_in_cents(shop));
  shop.press("OK");
  EXPECT_THAT(shop.spawner().customers, ElementsAre(browsing));
}

// The guide's first customers: the last payment of its twelve items, with the shelves
// empty, sends the player on to order stock.
template <class P>
class GuidePayment : public ::testing::Test {};
TYPED_TEST_SUITE(GuidePayment, BothShops, ShopName);

TYPED_TEST(GuidePayment, TheLastPaymentOfTheGuidesSalesMovesItToOrdering) {
  CheckoutShop<TypeParam::kMode> shop(/*guide_over=*/false, /*at_counter=*/false);
  auto& manager = shop.manager();
  // The guide is put straight on its selling step, with ten items counted as bought and no stock
  // on the shelves, so that one customer with two items brings it to the end.
  manager.guide.go_to(GuideStep::serve_first_customer);
  count_items_bought(manager, 10);
  count_items_on_shelves(manager, 0);
  shop.customer_ready_to_pay(2, 3.7f, Pays::cash);
  // The count reaches twelve, 10 + 2, before the change is laid out; the step to ordering is
  // checked after OK.
  EXPECT_EQ(manager.items_bought(), 12);

  lay_out(shop, change_due_in_cents(shop));
  shop.press("OK");
  EXPECT_EQ(manager.guide.step(), GuideStep::order_stock);
  EXPECT_TRUE(manager.leave_counter_button->active_self());
  EXPECT_TRUE(manager.guide.pointers[5]->active_self());
}

TEST(GroceryCashOffer, NeverFallsBelowTheBill) {
  CheckoutShop<Mode::grocery> shop;
  auto& counter = shop.counter();
  // The bill is set directly, without a customer. The values lie well below 100, just below it and
  // above it.
  for (const float bill : {12.3f, 99.9f, 120.0f, 250.5f}) {
    SCOPED_TRACE(bill);
    counter.bill = bill;
    // The offer can differ from call to call, so each bill is tried many times.
    for (int draw = 0; draw < 200; ++draw) {
      counter.show_cash_panel();
      ASSERT_GE(counter.change, 0.0f);
      // Change plus bill is what the customer hands over: up to 100, or the bill itself when that
      // is more. For 120 the limit is 120, which together with the check above leaves a change of
      // exactly 0; for 99.9 it leaves at most 0.1.
      ASSERT_LE(counter.change + bill, std::max(100.0f, bill));
    }
  }
}

TEST(GroceryCashOffer, ABillAbove100IsPaidExactly) {
  CheckoutShop<Mode::grocery> shop;
  shop.store().set_float(shop.keys().cash, 5.0f);
  shop.customer_ready_to_pay(3, 40.0f, Pays::cash);
  EXPECT_EQ(shop.label("ChangeLabel").text, "Change $ 0.00");

  // No change is due: even after a reset, OK completes the payment.
  shop.press("Notes/Note1");
  // Nothing laid out equals nothing due, so OK goes through here, unlike after the reset in
  // ResetTakesBackAllTheChange.
  shop.press("Reset");
  shop.press("OK");
  // The starting 5 plus three items at 40 make 125.
  EXPECT_FLOAT_EQ(shop.cash(), 125.0f);
  EXPECT_FALSE(shop.part("CashPanel").active_self());
}

TEST(ElectronicsCashOffer, NeverAboveTheBillPlus50) {
  CheckoutShop<Mode::electronics> shop;
  auto& counter = shop.counter();
  for (const float bill : {12.0f, 37.5f, 480.0f}) {
    SCOPED_TRACE(bill);
    counter.bill = bill;
    for (int draw = 0; draw < 200; ++draw) {
      counter.show_cash_panel();
      ASSERT_GE(counter.change, 0.0f);
      // Here the change is limited, not the sum handed over as in the grocery: a bill of 480 may
      // be paid with up to 530.
      ASSERT_LE(counter.change_due_rounded, 50.0);
    }
  }
}

}  // namespace
}  // namespace sk::test
