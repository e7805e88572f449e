// A day at the till, played through the same input path a player uses: stock on a shelf and
// the shop open, a customer walks in, takes items and lays them on the counter; the player
// takes the counter with a tap, scans each item where the counter camera shows it, taps the
// payment the customer holds out and is paid in cash (notes and coins) or by card (keypad).
#include "checkout/serve/till_player.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class ServeCustomer : public TillPlayer<ModeConstant> {
 protected:
  void serve_one_customer(Pays pays) {
    this->open_shop_and_take_the_counter(pays, 12);
    const float cash_before = this->store().get_float(this->keys().cash);

    const ObjectRef customer = this->customer_at_the_counter();
    ASSERT_TRUE(customer) << "the customer never reached the counter";
    const std::vector<GameObject*> items = this->items_on_counter();
    EXPECT_LT(this->shelf(0).item_count, 12) << "the items came off the shelf";

    // Each item is scanned by a tap where the counter camera shows it.
    for (GameObject* item : items) this->tap(*item);
    const float bill = this->counter().bill;
    ASSERT_GT(bill, 0.0f);
    EXPECT_EQ(this->counter().items_scanned, static_cast<int>(items.size()));

    // The scanned items glide into the bag and are gone a second later.
    this->run(1.2);
    EXPECT_TRUE(this->items_on_counter().empty());

    // The customer holds out its payment; a tap on it opens the cash panel or the terminal.
    this->tap_payment(customer);
    if (pays == Pays::cash) {
      ASSERT_TRUE(this->counter().cash_panel->active_self());
      this->give_change(this->counter().change);
      this->click("CashPanel/OK");
    } else {
      ASSERT_TRUE(this->counter().card_panel->active_self());
      this->type_bill(bill);
      this->click("CardPanel/OK");
    }
    EXPECT_FLOAT_EQ(this->store().get_float(this->keys().cash), cash_before + bill);
    EXPECT_TRUE(this->paid_and_off_the_list(customer)) << "the customer who paid leaves the list";

    // The customer walks out and is gone; the spawner is asked for more and sends one.
    ASSERT_TRUE(this->run_until([&] { return !customer; }, 60.0)) << "the customer never left";
    EXPECT_TRUE(this->run_until([&] { return !this->spawner().customers.empty(); }, 15.0))
        << "no more customers came";
  }
};
TYPED_TEST_SUITE(ServeCustomer, BothShops, ShopName);

TYPED_TEST(ServeCustomer, ACashPaymentWithNotesAndCoinsEarnsExactlyTheBill) {
  this->serve_one_customer(Pays::cash);
}

TYPED_TEST(ServeCustomer, ACardPaymentOnTheKeypadEarnsExactlyTheBill) {
  this->serve_one_customer(Pays::card);
}

}  // namespace
}  // namespace sk::test
