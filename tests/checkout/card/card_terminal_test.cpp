// Paying by card: the player types the bill on the terminal's keypad and presses OK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checkout/card_terminal.h"
#include "checkout/checkout_fixture.h"
#include "checkout/till_texts.h"
#include "common/case_names.h"
#include "platform/actors/animation.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

/// The card side of the checkout shop: the terminal on the counter's card panel.
template <Mode M>
struct CardShop : CheckoutShop<M> {
  CardTerminalT<M>& terminal() {
    return *this->part("CardPanel").template get_component<CardTerminalT<M>>();
  }
  /// Taps each key of `keys` on the keypad ('.' is the decimal point).
  void type(std::string_view keys) {
    // A failed ASSERT leaves only this helper, so the remaining keys are not typed but the calling
    // test goes on.
    for (const char key : keys) {
      const std::string name = key == '.' ? "KeyPoint" : std::string("Key") + key;
      ASSERT_TRUE(this->part("CardPanel/Keys/" + name).template get_component<Button>()->click())
          << name;
    }
  }
  bool press(std::string_view button) {
    return this->part("CardPanel/" + std::string(button)).template get_component<Button>()->click();
  }
  bool hint_on() {
    return this->part("CardPanel/OK").template get_component<Animation>()->enabled();
  }
  /// The entry the display shows after its caption.
  std::string display() {
    const std::string& shown = this->part("CardPanel/Display").template get_component<Text>()->text;
    // The caption is taken from card_display with an empty entry, so these tests need no copy of
    // its words.
    const std::string caption = card_display("");
    EXPECT_TRUE(shown.starts_with(caption)) << shown;
    // substr throws when its start lies past the end. The min keeps a text shorter than the
    // caption from doing so, and the failed expectation above is reported instead.
    return shown.substr(std::min(caption.size(), shown.size()));
  }
};

template <class P>
class CardTerminal : public ::testing::Test {
 protected:
  CardShop<P::kMode> shop_;
};
TYPED_TEST_SUITE(CardTerminal, BothShops, ShopName);

TYPED_TEST(CardTerminal, TheCardPropOpensTheTerminalWithTheHintOff) {
  auto& shop = this->shop_;
  RecordingCustomer& customer = shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  EXPECT_TRUE(shop.part("CardPanel").active_in_hierarchy());
  EXPECT_TRUE(shop.part("CardPanelText").active_self());
  EXPECT_FALSE(shop.part("CashPanel").active_self());
  EXPECT_FALSE(customer.payment_prop->active_self());
  // The customer goes back to idling once its card has been tapped; it walks on only after the
  // payment.
  EXPECT_EQ(customer.events.back(), "Idle 1");
  EXPECT_FALSE(shop.hint_on());
}

TYPED_TEST(CardTerminal, TheHintComesOnWithAMatchingEntryAndStaysOn) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  shop.type("12");
  // The hint is read after a short run here and below, not straight after the key press.
  shop.run(0.05);
  EXPECT_FALSE(shop.hint_on());
  shop.type(".3");
  shop.run(0.05);
  EXPECT_FALSE(shop.hint_on()) << "12.3 is not the bill of 12.34";
  shop.type("4");
  shop.run(0.05);
  EXPECT_TRUE(shop.hint_on());
  shop.type("99");
  shop.run(0.05);
  // 12.3499 rounds to 12.35 and no longer matches the bill of 12.34, so this shows that the hint,
  // once on, does not follow later keys.
  EXPECT_TRUE(shop.hint_on());
  EXPECT_EQ(shop.display(), "12.3499");
}

TYPED_TEST(CardTerminal, TheNextCustomersTerminalStartsEmptyWithTheHintOff) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  shop.type("12.34");
  shop.run(0.05);
  ASSERT_TRUE(shop.press("OK"));
  EXPECT_FALSE(shop.part("CardPanel").active_self());
  // The entry is emptied by the payment itself, before another customer comes.
  EXPECT_EQ(shop.display(), "");

  // The same bill again: an entry left over from the first customer would match it and light the
  // hint.
  shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  EXPECT_TRUE(shop.part("CardPanel").active_self());
  EXPECT_FALSE(shop.hint_on());
  EXPECT_TRUE(shop.terminal().typed_entry.empty());
}

TYPED_TEST(CardTerminal, OkWithoutANumberDoesNothingAtAll) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  const float cash = shop.cash();
  // These entries hold no number, which is not the same as a wrong amount: no notice, no error
  // sound, and the entry stays on the display. check_entry below covers the wrong amount, where
  // all three differ.
  for (const char* entry : {"", "1..2", "."}) {
    SCOPED_TRACE(entry);
    shop.type(entry);
    shop.run(0.05);
    ASSERT_TRUE(shop.press("OK"));
    EXPECT_EQ(shop.display(), entry);
    EXPECT_FALSE(shop.terminal().notice_panel->active_self());
    EXPECT_EQ(shop.plays(&SoundBoard::error_sound), 0);
    EXPECT_FALSE(shop.hint_on());
    EXPECT_FLOAT_EQ(shop.cash(), cash);
    // Empties the entry for the next pass. Otherwise the "." would be added to "1..2" and the
    // display would not show the entry alone.
    ASSERT_TRUE(shop.press("Clear"));
  }
}

TYPED_TEST(CardTerminal, ClearEmptiesTheEntry) {
  auto& shop = this->shop_;
  shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  shop.type("12.3");
  ASSERT_TRUE(shop.press("Clear"));
  EXPECT_EQ(shop.display(), "");
  // Checks the stored entry as well as the display, since the two could drift apart.
  EXPECT_TRUE(shop.terminal().typed_entry.empty());
  EXPECT_EQ(shop.plays(&SoundBoard::clear_sound), 1);
}

TYPED_TEST(CardTerminal, ACardPaymentTakesThePayingCustomerOffTheList) {
  auto& shop = this->shop_;
  const ObjectRef browsing = shop.world().create_object("Browsing").ref();
  // Listed before the paying customer, so taking the first one off the list instead of the one who
  // pays would fail here.
  shop.spawner().customers.push_back(browsing);
  RecordingCustomer& paying = shop.customer_ready_to_pay(1, 12.34f, Pays::card);
  shop.type("12.34");
  shop.press("OK");
  EXPECT_THAT(shop.spawner().customers, ::testing::ElementsAre(browsing));
  // The events are the same as for a cash payment, the "Given cash" state included, although this
  // customer holds out a card.
  EXPECT_THAT(paying.events, ::testing::ElementsAre("Given cash", "show_payment_prop", "Idle 1",
                                                    "resume", "Walk"));
}

// The entry is checked against the bill to the cent, as the bill shows, both rounded half to
// even.
struct EntryCase {
  // Becomes part of the test's name, where a point is not allowed; 12_34 therefore means 12.34.
  const char* name;
  float price;
  const char* entry;
  // Whether OK completes the payment with this entry; if not, it must be refused with a notice.
  bool pays;
};

template <Mode M>
void check_entry(const EntryCase& c) {
  // A new shop for each mode and entry, so the sound counts below start from zero.
  CardShop<M> shop;
  // A starting sum other than zero shows that a payment adds to the cash rather than replacing it,
  // and that a refusal leaves it alone.
  shop.store().set_float(shop.keys().cash, 3.0f);
  shop.customer_ready_to_pay(1, c.price, Pays::card);
  // Read while the sale is still open, because the expected cash is worked out from it after OK.
  const float bill = shop.counter().bill;
  // Set up before the keys and OK, so that the "Enter" looked for below is caught.
  LogCapture log;
  shop.type(c.entry);
  ASSERT_TRUE(shop.press("OK"));

  // Both outcomes empty the entry: after a refusal the player types the amount anew.
  EXPECT_EQ(shop.display(), "");
  EXPECT_TRUE(shop.terminal().typed_entry.empty());
  if (c.pays) {
    // The bill booked to the cent, as it shows.
    EXPECT_FLOAT_EQ(shop.cash(), static_cast<float>(dollars_of(cents_of(3.0 + bill))));
    EXPECT_FALSE(shop.part("CardPanel").active_self());
    EXPECT_FALSE(shop.part("CardPanelText").active_self());
    EXPECT_TRUE(shop.part("PaymentSuccess").active_self());
    EXPECT_TRUE(shop.manager().checkout_message->active_self());
    EXPECT_EQ(shop.label("BillLabel").text, "") << "no bill between customers";
    EXPECT_EQ(shop.counter().items_scanned, 0);
    EXPECT_EQ(shop.plays(&SoundBoard::card_payment_sound), 1);
    EXPECT_TRUE(log.contains("Enter"));
  } else {
    // A refusal leaves the sale open: no cash is booked and the terminal stays up for another try.
    EXPECT_FLOAT_EQ(shop.cash(), 3.0f);
    EXPECT_TRUE(shop.part("CardPanel").active_self());
    EXPECT_TRUE(shop.terminal().notice_panel->active_self());
    EXPECT_EQ(shop.plays(&SoundBoard::error_sound), 1);
  }
}

class CardEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CardEntry, AgainstTheBill) {
  // The mode is taken from the argument's type, not its value, because a template argument must be
  // known at compile time.
  for_both_modes([](auto mode) { check_entry<decltype(mode)::kMode>(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(
    Checkout, CardEntry,
    ::testing::Values(EntryCase{"AsShownFor12_34", 12.34f, "12.34", true},
                      EntryCase{"WithATrailingZeroFor12_34", 12.34f, "12.340", true},
                      EntryCase{"OneDecimalShortOf12_34", 12.34f, "12.3", false},
                      EntryCase{"ACentTooMuchFor12_34", 12.34f, "12.35", false},
                      EntryCase{"AsShownFor12_25", 12.25f, "12.25", true},
                      EntryCase{"OneDecimalOf12_25", 12.25f, "12.2", false},
                      // 0.125 is exact in a float and shows half to even, down to 0.12.
                      EntryCase{"HalfToEvenOf0_125", 0.125f, "0.12", true},
                      EntryCase{"HalfUpOf0_125", 0.125f, "0.13", false}),
    CaseName{});

}  // namespace
}  // namespace sk::test
