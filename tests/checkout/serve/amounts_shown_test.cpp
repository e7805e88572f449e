// What the till shows is what it accepts, to the cent: a bill that ends in half a cent (a tie
// at the cent the labels show) reads as the checks round it, so the player who types the bill
// as shown, or lays out the change as shown, is paid, and the bill and the change add up to the
// cash paid as they read.
#include "checkout/serve/till_player.h"
#include "core/money.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class AmountsShown : public TillPlayer<ModeConstant> {};
TYPED_TEST_SUITE(AmountsShown, BothShops, ShopName);

TYPED_TEST(AmountsShown, ABillOf12_25TypedAsItsLabelReadsIsPaidByCard) {
  this->open_shop_and_take_the_counter(Pays::card, 1);
  // The one item on the shelf sells at 12.25, a tie at one decimal that the bill no longer drops.
  this->record(0).selling_price = 12.25f;
  const float cash_before = this->store().get_float(this->keys().cash);

  const ObjectRef customer = this->customer_at_the_counter();
  ASSERT_TRUE(customer) << "the customer never reached the counter";
  const std::vector<GameObject*> items = this->items_on_counter();
  ASSERT_EQ(items.size(), 1u);
  this->tap(*items.front());
  ASSERT_FLOAT_EQ(this->counter().bill, 12.25f);
  const std::string shown = this->amount_shown(this->label("BillLabel"));
  EXPECT_EQ(shown, "12.25");
  this->run(1.2);

  this->tap_payment(customer);
  ASSERT_TRUE(this->counter().card_panel->active_self());
  this->type_on_keypad(shown);
  this->click("CardPanel/OK");
  EXPECT_FALSE(this->counter().card_panel->active_self()) << "the terminal refused it";
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().cash), cash_before + 12.25f);
  EXPECT_TRUE(this->paid_and_off_the_list(customer));
}

TYPED_TEST(AmountsShown, ABillWithAHalfCentIsPaidInCashAsItsLabelsRead) {
  this->open_shop_and_take_the_counter(Pays::cash, 1);
  // 1.125 is exact in a float: a tie at the cent, shown and booked half to even as 1.12.
  this->record(0).selling_price = 1.125f;
  const float cash_before = this->store().get_float(this->keys().cash);
  const ObjectRef customer = this->customer_at_the_counter();
  ASSERT_TRUE(customer) << "the customer never reached the counter";
  for (GameObject* item : this->items_on_counter()) this->tap(*item);
  EXPECT_EQ(this->amount_shown(this->label("BillLabel")), "1.12");
  this->run(1.2);

  this->tap_payment(customer);
  ASSERT_TRUE(this->counter().cash_panel->active_self());
  const std::optional<Cents> paid = amount_in(this->label("ReceivedLabel").text);
  const std::optional<Cents> change = amount_in(this->label("ChangeLabel").text);
  ASSERT_TRUE(paid && change);
  EXPECT_EQ(*paid - 112, *change) << "the bill and the change do not add up to the cash paid";

  WorldLabel& given = this->label("GivenLabel");
  this->give_change(static_cast<float>(dollars_of(*change)),
                    [&] { EXPECT_EQ(given.color, TestFixture::Counter::kMismatchColour); });
  EXPECT_EQ(amount_in(given.text), change);
  EXPECT_EQ(given.color, TestFixture::Counter::kMatchColour)
      << "the change laid out as shown is not accepted";

  this->click("CashPanel/OK");
  EXPECT_FALSE(this->counter().cash_panel->active_self());
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().cash), cash_before + 1.12f);
  EXPECT_TRUE(this->paid_and_off_the_list(customer));
}

}  // namespace
}  // namespace sk::test
