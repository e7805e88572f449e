#include "customers/customer_spawner.h"

#include <gtest/gtest.h>

#include "platform/actors/spline_follower.h"

#include "common/game/manager_counts.h"
#include "platform/services/log.h"
#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

/// A shop of one mode with the spawner at hand; stock and the sign are set by each story.
template <class ModeTag>
class SpawnerTest : public OrderScene<ModeTag> {
 protected:
  /// Opens the scene after the guide with `items` on the shelves and the shop open or not.
  void open_shop(int items, bool open_sign = true) {
    this->open();
    count_items_on_shelves(this->manager(), items);
    this->manager().set_shop_open(open_sign);
  }
  /// Stand-ins for customers already in the shop.
  void list_customers(int n) {
    for (int i = 0; i < n; ++i)
      this->spawner().customers.push_back(
          this->game.world().create_object("Waiting" + std::to_string(i)).ref());
  }
  /// Customers the spawner made from its templates.
  std::size_t spawned() { return this->game.world().find_all_with_tag("mainparent").size(); }
  std::size_t listed() { return this->spawner().customers.size(); }
};
TYPED_TEST_SUITE(SpawnerTest, BothShops, ShopName);

TYPED_TEST(SpawnerTest, ARoutineSpawnsOnlyWhileAtMostTwoCustomersAreListed) {
  struct Case {
    int listed_before;
    std::size_t spawned_at_once;
  };
  // With two listed, the call spawns one at once and the routine waits; its next test finds three
  // and logs "Enn". With three listed, the first test already fails, so "Enn" comes at once and
  // its count stays at one, which shows that an ended routine does not test again.
  for (const Case& c : {Case{2, 1}, Case{3, 0}}) {
    SCOPED_TRACE(c.listed_before);
    this->open_shop(5);
    this->list_customers(c.listed_before);
    LogCapture log;
    this->spawner().call_customers();
    EXPECT_EQ(this->spawned(), c.spawned_at_once);
    EXPECT_EQ(this->listed(), 3u);
    EXPECT_EQ(log.count("Enn"), c.spawned_at_once == 0 ? 1 : 0);

    // Nobody has paid: at its next test, six seconds on, the routine ends.
    this->game.run(6.1);
    EXPECT_EQ(this->spawned(), c.spawned_at_once);
    EXPECT_EQ(log.count("Enn"), 1);
  }
}

TYPED_TEST(SpawnerTest, AnEmptyShopFillsUpOneCustomerEverySixSecondsToThree) {
  this->open_shop(5);
  LogCapture log;
  this->spawner().call_customers();
  // Taken before any time passes, since the first customer comes within the call itself. The later
  // samples fall at 6, 12 and 18 seconds: two, three, then still three, because the last test
  // finds the shop full and ends the routine.
  std::vector<std::size_t> counts{this->spawned()};
  for (int i = 0; i < 3; ++i) {
    this->game.run(6.0);
    counts.push_back(this->spawned());
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 3}));
  EXPECT_EQ(log.count("Enn"), 1);
  for (const ObjectRef& customer : this->spawner().customers)
    EXPECT_EQ(customer->tag(), "mainparent");
}

TYPED_TEST(SpawnerTest, NoStockOrAClosedShopBringsNobody) {
  for (const auto& [items, open_sign] : {std::pair{0, true}, std::pair{5, false}}) {
    SCOPED_TRACE(::testing::Message() << items << " items, open " << open_sign);
    this->open_shop(items, open_sign);
    this->spawner().call_customers();
    this->spawner().spawning();  // a routine started anyway checks before it spawns
    this->game.run(7.0);
    EXPECT_EQ(this->spawned(), 0u);
  }
}

TYPED_TEST(SpawnerTest, CustomersWhoLeftWithoutBuyingDoNotBlockTheShop) {
  this->open_shop(5);
  this->spawner().call_customers();
  // Customers come at 0, 6 and 12 seconds, so half a second later the list is full.
  this->game.run(12.5);
  ASSERT_EQ(this->listed(), 3u);

  // All three walk out at the exit without buying.
  for (const ObjectRef& customer : this->spawner().customers) this->game.world().destroy(customer);
  this->game.run(1.0 / 60.0);
  // Asked before the list's size, so the two checks together hold whether the frame or this call
  // drops the gone entries.
  EXPECT_EQ(this->spawner().customers_present(), 0u);
  EXPECT_EQ(this->listed(), 0u) << "gone customers leave the list";

  // The first routine's next test would be due near 18 seconds; this customer comes at about 12.5,
  // from the new call.
  this->spawner().call_customers();
  EXPECT_EQ(this->spawned(), 1u) << "the shop gets customers again";
  EXPECT_EQ(this->listed(), 1u);
}

TYPED_TEST(SpawnerTest, OneGoneCustomerMakesRoomForOneMore) {
  this->open_shop(5);
  this->list_customers(3);
  // Two are left, one short of three, so the call below adds one at the end: Waiting0, Waiting2,
  // then the new customer.
  this->game.world().destroy(this->spawner().customers[1]);
  this->game.run(1.0 / 60.0);
  this->spawner().call_customers();
  EXPECT_EQ(this->spawned(), 1u);
  ASSERT_EQ(this->listed(), 3u);
  std::vector<std::string> names;
  for (const ObjectRef& customer : this->spawner().customers)
    names.push_back(customer ? customer->name() : "<gone>");
  EXPECT_EQ(names[0], "Waiting0") << "arrival order is kept";
  EXPECT_EQ(names[1], "Waiting2");
}

TYPED_TEST(SpawnerTest, TheRepeatingCallAsksForCustomersAfterTwoSecondsThenEveryThree) {
  this->open_shop(5);
  this->list_customers(3);  // every routine then ends at once, one "Enn" per call
  LogCapture log;
  this->spawner().spawn_several();
  const double called_at = this->game.world().time();
  std::vector<int> calls;
  // The calls fall due at 2, 5 and 8 seconds. Sampling just before and after the first two pins
  // their times: 0 at 1.9, 1 at 2.1, still 1 at 4.9, 2 at 5.1, and 3 by 8.2.
  for (const double after : {1.9, 2.1, 4.9, 5.1, 8.2}) {
    // Each run lasts only until the given offset from the call, so frame rounding in one run does
    // not add to the next.
    this->game.run(called_at + after - this->game.world().time());
    calls.push_back(log.count("Enn"));
  }
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 1, 2, 3}));
}

TYPED_TEST(SpawnerTest, AFastCustomerComesOnTopOfTheLimitAtSpeedSix) {
  this->open_shop(5);
  this->list_customers(3);
  // Three listed would stop a routine, yet this request goes through and makes four;
  // call_customers_fast then refers to the newcomer.
  this->spawner().call_customers_now();
  EXPECT_EQ(this->listed(), 4u);
  ObjectRef fast = this->spawner().call_customers_fast;
  ASSERT_TRUE(fast);
  EXPECT_EQ(this->spawner().customers.back(), fast);
  auto* follower = fast->find_child("Body")->template get_component<SplineFollower>();
  ASSERT_NE(follower, nullptr);
  EXPECT_FLOAT_EQ(follower->speed, 6.0f);
}

// The guide's way out when nobody can come: only from its serving steps, where a customer is
// awaited; a tap earlier leaves the guide as it was.
TYPED_TEST(SpawnerTest, AFastCustomerRequestWithNobodyToComeEndsTheGuideOnlyAtItsCounterSteps) {
  struct Case {
    const char* name;
    bool guide_over;
    GuideStep step;
    bool ends_guide;
  };
  for (const Case& c : {Case{"after the guide", true, GuideStep::pick_up_starter_box, false},
                        Case{"at its start", false, GuideStep::pick_up_starter_box, false},
                        Case{"before the shop opens", false, GuideStep::open_shop, false},
                        Case{"at the counter step", false, GuideStep::take_counter, true},
                        Case{"while serving", false, GuideStep::serve_first_customer, true}}) {
    SCOPED_TRACE(c.name);
    this->open(c.guide_over);
    this->manager().guide.go_to(c.step);
    this->spawner().call_customers_now();  // no stock
    EXPECT_EQ(this->spawned(), 0u);
    EXPECT_EQ(this->shown(this->manager().leave_counter_button), c.ends_guide);
    // Where the guide was already over it stays over without the button showing, so the button
    // check above tells a guide ended by this request from one ended before.
    EXPECT_EQ(this->guide_over(), c.guide_over || c.ends_guide);
    if (c.ends_guide) {
      EXPECT_EQ(this->store.get_string(this->keys.shop_open), "true")
          << "ended as the guide's delivery ends it";
      EXPECT_EQ(this->manager().guide.objective_text->text,
                objective_text_of(Objective::order_stock))
          << "the line leaves the guide's step for what the empty shop needs";
    }
  }
}

TYPED_TEST(SpawnerTest, AfterTheGuideTheStartUpScanTakesBackRestoredCustomers) {
  struct Case {
    int restored;
    int items;
    std::size_t listed;
    std::size_t customers;
    Objective objective;
  };
  // Two restored customers are listed and no third is added, even with stock. With none restored,
  // stock brings one new customer and empty shelves bring none. The objective follows the stock
  // alone: with two customers and no items it still asks for an order.
  for (const Case& c :
       {Case{2, 3, 2, 2, Objective::serve_customers}, Case{2, 0, 2, 2, Objective::order_stock},
        Case{0, 3, 1, 1, Objective::serve_customers}, Case{0, 0, 0, 0, Objective::order_stock}}) {
    SCOPED_TRACE(::testing::Message() << c.restored << " restored, " << c.items << " items");
    finish_guide(this->store, this->kMode);
    this->store.set_string(this->keys.shop_open, "true");
    this->game.load("OrderFixture");
    // What the save game brings back, before the scan 0.07 seconds in.
    for (int i = 0; i < c.restored; ++i)
      this->game.world().instantiate(
          this->spawner().customer_templates[static_cast<std::size_t>(i)]);
    count_items_on_shelves(this->manager(), c.items);
    this->game.run(0.1);
    EXPECT_EQ(this->listed(), c.listed);
    EXPECT_EQ(this->spawned(), c.customers) << "the scan itself spawns nobody";
    // This list holds restored customers only: in the third case one customer is listed above, but
    // the size here is 0.
    EXPECT_EQ(this->spawner().spawn_customer.size(), static_cast<std::size_t>(c.restored));
    EXPECT_EQ(this->manager().guide.objective_text->text, objective_text_of(c.objective));
  }
}

TYPED_TEST(SpawnerTest, DuringTheGuideTheStartUpScanWaitsForTheSign) {
  this->open(false);
  this->game.run(1.0);
  EXPECT_EQ(this->manager().guide.objective_text->text, objective_text_of(Objective::pick_up_box))
      << "the scan writes no objective over the guide's first";
  EXPECT_FALSE(this->spawner().is_invoking("end_wait"));
}

TYPED_TEST(SpawnerTest, TheGuidesLastPaymentWithEmptyShelvesSendsThePlayerToTheLaptop) {
  struct Case {
    bool guide_over;
    int scanned;
    int items;
    bool moves_on;
  };
  // Only the first case meets all three conditions: the guide running, 12 items scanned and
  // nothing on the shelves. Each of the others breaks just one, so a dropped condition fails
  // exactly one case.
  for (const Case& c : {Case{false, 12, 0, true}, Case{false, 11, 0, false},
                        Case{false, 12, 2, false}, Case{true, 12, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "guide over " << c.guide_over << ", " << c.scanned
                                      << " scanned, " << c.items << " items");
    this->open(c.guide_over);
    auto& m = this->manager();
    m.guide.go_to(GuideStep::serve_first_customer);
    count_items_bought(m, c.scanned);
    count_items_on_shelves(m, c.items);
    m.set_shop_open(false);
    auto& animation = m.leave_counter_button->template add_component<RecordedAnimation>();
    // Off to begin with, so finding it enabled afterwards shows that the call switched it on.
    animation.set_enabled(false);
    const std::string objective = m.guide.objective_text->text;

    this->spawner().call_customers();
    EXPECT_EQ(this->shown(m.leave_counter_button), c.moves_on);
    EXPECT_EQ(animation.enabled(), c.moves_on);
    EXPECT_EQ(this->shown(m.guide.pointers[5]), c.moves_on);
    EXPECT_EQ(m.guide.step(),
              c.moves_on ? GuideStep::order_stock : GuideStep::serve_first_customer);
    EXPECT_EQ(m.guide.objective_text->text,
              c.moves_on ? objective_text_of(Objective::leave_counter_and_order) : objective);
  }
}

}  // namespace
}  // namespace sk::test
