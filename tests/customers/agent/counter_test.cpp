// A customer at the counter: laying its items out, waiting to be served, choosing how to pay,
// and leaving the shop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "core/sound_board.h"
#include "customers/agent/customer_shop.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

// Shared by the tests of both shops. Each test drives a CustomerShop in simulated time until a
// customer reaches some point, then looks at the customer, the counter and the items.
template <class P>
class AtTheCounter : public ::testing::Test {
 protected:
  static constexpr Mode kMode = P::kMode;
  using Shop = CustomerShop<kMode>;
  using Item = CounterItemT<kMode>;

  /// The counter items lying in the shop.
  static std::vector<GameObject*> items_on_counter(World& world) {
    // The tag alone does not decide: only tagged objects that also carry the counter item
    // component of this mode count. The pointers are plain, so use them only while the items
    // exist.
    std::vector<GameObject*> items;
    for (const ObjectRef& o : world.find_all_with_tag("PurchaseFruit"))
      if (o->get_component<Item>() != nullptr) items.push_back(o.get());
    return items;
  }
  // Takes the sound as a pointer to a SoundBoard member, so one helper can count the plays of
  // whichever sound a test names.
  static int plays(Ref<AudioSource> SoundBoard::*source) {
    return ((*SoundBoard::instance).*source)->play_count();
  }
};
TYPED_TEST_SUITE(AtTheCounter, BothShops, ShopName);

TYPED_TEST(AtTheCounter, ACustomerWithItemsLaysThemOutAndBecomesTheCurrentCustomer) {
  typename TestFixture::Shop shop({{0, 2}});
  const ObjectRef customer = shop.customer();
  ASSERT_TRUE(shop.until_it_took_items(customer));
  // Both this count and the log capture start after the customer took its items from the shelf, so
  // what they show comes from the counter alone.
  const int picks_before = TestFixture::plays(&SoundBoard::picked_sound);
  LogCapture log;
  ASSERT_TRUE(shop.until_at_counter(customer));

  const std::string product(profile_of(TestFixture::kMode).products[0]);
  EXPECT_EQ(log.count("pick1"), 1);
  EXPECT_EQ(log.count("PRODUCTNAME" + product), 1);
  const std::vector<GameObject*> items = TestFixture::items_on_counter(shop.world());
  ASSERT_EQ(items.size(), 1u);
  // Positions and directions are compared by distance with a small tolerance, since they come out
  // of float arithmetic.
  EXPECT_LT(glm::distance(items[0]->position(), shop.counter().item_spots[0]->position()), 1e-4f);
  EXPECT_EQ(items[0]->template get_component<typename TestFixture::Item>()->price_records.name,
            product + "Price");

  GameObject& body = shop.body(customer);
  EXPECT_TRUE(shop.follower(customer).paused());
  EXPECT_EQ(shop.state(customer), "Idle 1");
  EXPECT_LT(glm::distance(body.position(), shop.spawner().counter_point->position()), 1e-4f);
  EXPECT_LT(glm::distance(body.forward(), shop.zone("CounterStop").forward()), 1e-4f);
  EXPECT_EQ(shop.manager().guide.objective_text->text, objective_text_of(Objective::scan_items));
  EXPECT_EQ(TestFixture::plays(&SoundBoard::picked_sound), picks_before + 1);

  // It stays there until it is served.
  shop.run(5.0);
  // Five seconds on it has not moved and still has its item to pay for: only being served ends the
  // wait.
  EXPECT_LT(glm::distance(body.position(), shop.spawner().counter_point->position()), 1e-4f);
  EXPECT_EQ(shop.items_to_pay_for(customer), 1);
}

TYPED_TEST(AtTheCounter, ServedAndPaidTheCustomerWalksOutAndIsGone) {
  typename TestFixture::Shop shop({{0, 6}});
  shop.store().set_int(keys_for(TestFixture::kMode).at_counter, 1);
  const ObjectRef customer = shop.customer();
  ASSERT_TRUE(shop.until_at_counter(customer));
  const int taken = shop.route(customer).items_taken;
  const std::vector<GameObject*> items = TestFixture::items_on_counter(shop.world());
  ASSERT_EQ(items.size(), static_cast<std::size_t>(taken));

  // Taps every item as the cashier would; once all are scanned the customer holds out its payment.
  for (GameObject* item : items)
    item->template get_component<typename TestFixture::Item>()->dispatch_tap();
  EXPECT_EQ(shop.state(customer), "Given cash");
  // The payment method is an index into the customer's payment props, so the prop showing must be
  // the one the counter was told about.
  const int way = shop.counter().payment_method;
  ASSERT_TRUE(shop.agent(customer).payment_props.at(static_cast<std::size_t>(way))->active_self());

  // Finishes the payment directly, whichever prop was drawn, as this test is about the walk out;
  // the next one pays the way the customer chose.
  shop.counter().complete_card_payment();
  EXPECT_TRUE(shop.walking(customer));
  EXPECT_EQ(shop.state(customer), "Walk");
  // Taken now, while the customer is still there to be asked for its zone.
  GameObject& queue_volume = *shop.agent(customer).stop_zone;
  ASSERT_TRUE(shop.run_until([&] { return !queue_volume.active_self(); }, 10.0))
      << "the queue volume goes off past the counter";
  // The reference turns false once its object is destroyed, which is how the tests see that a
  // customer has gone.
  ASSERT_TRUE(shop.run_until([&] { return !customer; }, 10.0)) << "the exit removes the customer";
  EXPECT_EQ(shop.spawner().customers_present(), 0u);
}

TYPED_TEST(AtTheCounter, ASpawnedCustomerShopsPaysTheWayItChoseAndLeaves) {
  typename TestFixture::Shop shop({{1, 8}}, /*shop_open=*/true);
  const StoredKeys& keys = keys_for(TestFixture::kMode);
  shop.store().set_int(keys.at_counter, 1);
  ASSERT_TRUE(shop.run_until([&] { return !shop.spawner().customers.empty(); }, 1.0));
  const ObjectRef customer = shop.spawner().customers.front();
  ASSERT_TRUE(shop.until_at_counter(customer));
  for (GameObject* item : TestFixture::items_on_counter(shop.world()))
    item->template get_component<typename TestFixture::Item>()->dispatch_tap();

  auto& counter = shop.counter();
  // Copied before paying, to be compared with the stored cash at the end whatever the counter does
  // with its bill afterwards.
  const float bill = counter.bill;
  GameObject& prop =
      *shop.agent(customer).payment_props.at(static_cast<std::size_t>(counter.payment_method));
  auto* payment = prop.template get_component<PaymentPropT<TestFixture::kMode>>();
  const bool cash = payment->pays_cash;
  payment->dispatch_tap();
  if (cash) {
    // Hands back exactly the change due in one note before confirming. Only a cash payment needs
    // this; a card goes straight to completion.
    counter.add_note(counter.change);
    counter.confirm_change();
  } else {
    counter.complete_card_payment();
  }
  // The cash started from nothing, so after the sale it equals the bill in both branches: the
  // change handed back costs the shop nothing.
  EXPECT_FLOAT_EQ(shop.store().get_float(keys.cash), bill);
  EXPECT_EQ(shop.state(customer), "Walk");
  ASSERT_TRUE(shop.run_until([&] { return !customer; }, 30.0));
}

TYPED_TEST(AtTheCounter, ACustomerHoldingNothingWalksPastTheCounterToTheExit) {
  typename TestFixture::Shop shop;
  const ObjectRef customer = shop.customer();
  bool halted = false;
  ASSERT_TRUE(shop.run_until(
      [&] {
        // Checked first, because the follower of a customer that is gone cannot be asked. `halted`
        // then remembers a pause at any step of the walk, even one that ended before the exit.
        if (!customer) return true;
        halted = halted || shop.follower(customer).paused();
        return false;
      },
      60.0));
  EXPECT_FALSE(halted);
  EXPECT_FALSE(shop.counter().current_customer);
  EXPECT_TRUE(TestFixture::items_on_counter(shop.world()).empty());
}

TYPED_TEST(AtTheCounter, AProductTheShopDoesNotSellLaysNothingOut) {
  typename TestFixture::Shop shop;
  const ObjectRef customer = shop.customer();
  // The route is filled in by hand with a product that is in neither shop's list. Holding two
  // items is enough to make the customer stop at the counter, but no counter item can be found for
  // the name.
  shop.route(customer).items_taken = 2;
  shop.route(customer).product_names = "Banana";
  ASSERT_TRUE(shop.until_at_counter(customer));
  EXPECT_TRUE(shop.follower(customer).paused());
  EXPECT_TRUE(TestFixture::items_on_counter(shop.world()).empty());
}

TYPED_TEST(AtTheCounter, TheCustomerHoldsOutOneOfItsThreePaymentPropsAtRandom) {
  typename TestFixture::Shop shop;
  const ObjectRef customer = shop.customer();
  shop.run(0.2);
  auto& agent = shop.agent(customer);
  ASSERT_EQ(agent.payment_props.size(), 3u);
  std::set<int> ways;
  // Each round reseeds the world's random source, so the forty draws are the same on every run and
  // the check that all three ways turn up cannot fail by chance.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    shop.world().random().reseed(seed);
    // All props are hidden before each draw, so one left over from the round before cannot pass
    // for the new choice.
    for (const ObjectRef& prop : agent.payment_props) prop->set_active(false);
    agent.show_payment_prop();
    const int way = shop.counter().payment_method;
    ways.insert(way);
    // Exactly the prop with the chosen index is showing, and the other two are hidden.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(agent.payment_props[static_cast<std::size_t>(i)]->active_self(), i == way) << seed;
  }
  EXPECT_EQ(ways, (std::set<int>{0, 1, 2}));
  // Each prop tells the counter how it pays: two hand over cash, one a card.
  int cash = 0;
  for (const ObjectRef& prop : agent.payment_props)
    cash += prop->template get_component<PaymentPropT<TestFixture::kMode>>()->pays_cash ? 1 : 0;
  EXPECT_EQ(cash, 2);
}

}  // namespace
}  // namespace sk::test
