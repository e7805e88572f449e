// A hired cashier at the checkout fixture's till: it serves through the counter's own scan,
// payment props and panel buttons, and leaves the player's till alone.
#include "interaction/cashier.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "checkout/checkout_fixture.h"
#include "platform/actors/animator.h"
#include "stock/staff_roster.h"

namespace sk::test {
namespace {

template <class Shop>
class CashierTest : public ::testing::Test {
 protected:
  static constexpr Mode kMode = Shop::kMode;
  /// The fixture with the guide over, the player away from the till and a cashier hired.
  CashierTest() : shop(/*guide_over=*/true, /*at_counter=*/false) {
    // The hiring is a stored key written while the scene is already open; the short run lets the
    // cashier come in before the test begins.
    shop.store().set_int(keys_for(kMode).cashier_hired, 1);
    shop.run(0.1);
  }
  // Looked up by tag on each call, because the body leaves the world once the cashier is let go;
  // the result is null then.
  GameObject* body() { return shop.world().find_with_tag(CashierT<kMode>::kBodyTag).get(); }
  static bool shown(const ObjectRef& o) { return o && o->active_in_hierarchy(); }
  CheckoutShop<kMode> shop;
};
TYPED_TEST_SUITE(CashierTest, BothShops, ShopName);

TYPED_TEST(CashierTest, ServesACashAndACardCustomerToTheCent) {
  for (const Pays pays : {Pays::cash, Pays::card}) {
    SCOPED_TRACE(pays == Pays::cash ? "cash" : "card");
    this->shop.set_price(1.37f);
    // Read anew each round, as both customers pay into the same shop's cash.
    const float before = this->shop.cash();
    RecordingCustomer& customer = this->shop.customer_arrives(3, pays);
    this->shop.run(6.0);
    // Three items at 1.37 make 4.11, so 411 cents; comparing whole cents keeps float rounding out
    // of it.
    EXPECT_EQ(cents_of(this->shop.cash()), cents_of(before) + 411) << "the bill, not the offer";
    EXPECT_NE(std::find(customer.events.begin(), customer.events.end(), "resume"),
              customer.events.end())
        << "the customer walks on";
    EXPECT_FALSE(this->shown(this->shop.counter().cash_panel));
    EXPECT_FALSE(this->shown(this->shop.counter().card_panel));
    EXPECT_TRUE(this->shop.counter().money_on_tray.empty()) << "the change went with the customer";
  }
}

TYPED_TEST(CashierTest, WaitsWhileThePlayerHasTheTill) {
  // Only the stored key is changed here, not the player's place in the scene, and the cashier goes
  // by it.
  this->shop.store().set_int(keys_for(TestFixture::kMode).at_counter, 1);
  const float before = this->shop.cash();
  this->shop.set_price(2.0f);
  this->shop.customer_arrives(2, Pays::cash);
  this->shop.run(4.0);
  EXPECT_EQ(this->shop.counter().items_scanned, 0) << "the player's customer is the player's";
  // The player scans one item and walks off: the cashier finishes the rest.
  this->shop.tap_item(0);
  this->shop.store().set_int(keys_for(TestFixture::kMode).at_counter, 0);
  this->shop.run(6.0);
  // Two items at 2.00 make 400 cents; billing the item the player scanned a second time would give
  // 600.
  EXPECT_EQ(cents_of(this->shop.cash()), cents_of(before) + 400) << "each item billed once";
}

TYPED_TEST(CashierTest, WalksToItsPostAndOutWhenLetGo) {
  GameObject* walking = this->body();
  ASSERT_NE(walking, nullptr) << "hired: a body comes in";
  const GameObject& post = *this->shop.world().find("Staff/CashierPost");
  // Checked before any further time runs, while the body is still near where it came in.
  EXPECT_GT(glm::length(walking->position() - post.position()), 1.0f) << "from the entrance";
  this->shop.run(3.0);
  EXPECT_LT(glm::length(this->body()->position() - post.position()), 0.06f);
  EXPECT_EQ(this->body()->template get_component<Animator>()->current_state(), "Idle");

  // Clearing the key lets the cashier go: 0.2 s later it is still in the world and walking, and
  // the longer run after that takes it out.
  this->shop.store().set_int(keys_for(TestFixture::kMode).cashier_hired, 0);
  this->shop.run(0.2);
  EXPECT_EQ(this->body()->template get_component<Animator>()->current_state(), "Walk");
  this->shop.run(3.0);
  EXPECT_EQ(this->body(), nullptr) << "gone through the entrance";
  this->shop.set_price(1.0f);
  // A customer with an item is needed here; without one, a count of zero would prove nothing.
  this->shop.customer_arrives(1, Pays::cash);
  this->shop.run(2.0);
  EXPECT_EQ(this->shop.counter().items_scanned, 0) << "nobody serves once it has gone";
}

}  // namespace
}  // namespace sk::test
