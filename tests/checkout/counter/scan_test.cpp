// Scanning the items a customer lays on the counter, and taking the counter station.
#include <gtest/gtest.h>

#include "checkout/checkout_fixture.h"
#include "common/case_names.h"
#include "core/money.h"
#include "interaction/player_rig.h"
#include "platform/services/log.h"

namespace sk::test {
namespace {

// The fixture is built anew for each test and each type in BothShops, so no bill, item or event
// carries over from one test to the next.
template <class P>
class CounterScan : public ::testing::Test {
 protected:
  static constexpr Mode kMode = P::kMode;
  CheckoutShop<kMode> shop_;
};
TYPED_TEST_SUITE(CounterScan, BothShops, ShopName);

TYPED_TEST(CounterScan, TheThirdOfThreeItemsStartsThePayment) {
  auto& shop = this->shop_;
  shop.set_price(4.1f);
  RecordingCustomer& customer = shop.customer_arrives(3);

  shop.tap_item(0);
  shop.tap_item(1);
  // Two of the three items are scanned here. Without this check, a payment that started too early
  // would still pass the checks after the last tap.
  EXPECT_TRUE(customer.events.empty());
  EXPECT_FALSE(customer.payment_prop->active_self());

  shop.tap_item(2);
  // Comparing the whole vector pins the order as well as the content: the cash is given before the
  // prop is shown, and neither happens twice.
  EXPECT_EQ(customer.events, (std::vector<std::string>{"Given cash", "show_payment_prop"}));
  EXPECT_TRUE(customer.payment_prop->active_self());
  EXPECT_EQ(shop.counter().items_scanned, 3);
  EXPECT_EQ(shop.manager().guide.objective_text->text, objective_text_of(Objective::take_payment));
  // The bill shows to the cent.
  EXPECT_FLOAT_EQ(shop.counter().bill, 4.1f + 4.1f + 4.1f);
  // The label is compared as exact text, whereas the bill above is allowed a few float steps. Any
  // drift from adding 4.1f three times must therefore vanish when the amount is rounded to cents.
  EXPECT_EQ(shop.label("BillLabel").text, "Bill $ 12.30");
}

TYPED_TEST(CounterScan, AScannedItemFliesIntoTheBagAndIsGoneASecondLater) {
  auto& shop = this->shop_;
  shop.customer_arrives(1);
  // This is a copy of the reference, taken before the tap. It turns false once the item is
  // destroyed, which is what the last check relies on.
  const ObjectRef item = shop.items_on_counter[0];
  shop.tap_item(0);
  EXPECT_EQ(shop.plays(&SoundBoard::picked_sound), 1);

  // The two runs bracket the second: the item must still exist at 0.95 s and be gone at 1.05 s.
  shop.run(0.95);
  ASSERT_TRUE(item);
  shop.run(0.1);
  EXPECT_FALSE(item);
}

TYPED_TEST(CounterScan, AnItemOnItsWayToTheBagIsNotBilledAgain) {
  auto& shop = this->shop_;
  shop.set_price(2.5f);
  RecordingCustomer& customer = shop.customer_arrives(2);
  shop.tap_item(0);
  // Half a second is within the glide, so the second tap on index 0 meets an item that still
  // exists but is already billed.
  shop.run(0.5);
  shop.tap_item(0);

  EXPECT_FLOAT_EQ(shop.counter().bill, 2.5f);
  EXPECT_EQ(shop.counter().items_scanned, 1);
  // Had the repeated tap counted, it would have been the second scan of two and would have started
  // the payment.
  EXPECT_TRUE(customer.events.empty());
  shop.tap_item(1);
  EXPECT_FLOAT_EQ(shop.counter().bill, 5.0f);
  EXPECT_EQ(customer.events.size(), 2u);
}

TYPED_TEST(CounterScan, AnItemWithoutAPriceRecordIsNotBilled) {
  auto& shop = this->shop_;
  shop.customer_arrives(1);
  // The record is cleared only after the customer has laid the item down, so the tap reaches a
  // real item whose price lookup finds nothing.
  shop.items_on_counter[0]
      ->template get_component<CounterItemT<TestFixture::kMode>>()
      ->price_records = Prefab{};
  // The capture has to exist before the tap, as the message is logged during it.
  LogCapture log;
  shop.tap_item(0);
  EXPECT_TRUE(log.contains("price_records"));
  EXPECT_FLOAT_EQ(shop.counter().bill, 0.0f);
  EXPECT_EQ(shop.counter().items_scanned, 0);
}

// Whether a tap scans, by the guide and the counter station; the guide counts its sales.
struct ScanCase {
  const char* name;
  bool guide_over;
  bool at_counter;
  bool scanned;
  // The expected items_bought() after the single tap. It stays 0 once the guide is over, even when
  // the item is scanned.
  int counted_for_guide;
};

class ScanPermission : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanPermission, FollowsTheGuideAndTheCounterStation) {
  const ScanCase& c = GetParam();
  for_both_modes([&](auto mode) {
    CheckoutShop<decltype(mode)::kMode> shop(c.guide_over, c.at_counter);
    shop.set_price(3.0f);
    // Two items are laid out and only one is tapped, so the scan is checked without the payment
    // starting.
    shop.customer_arrives(2);
    shop.tap_item(0);
    EXPECT_FLOAT_EQ(shop.counter().bill, c.scanned ? 3.0f : 0.0f);
    EXPECT_EQ(shop.counter().items_scanned, c.scanned ? 1 : 0);
    EXPECT_EQ(shop.manager().items_bought(), c.counted_for_guide);
    // 1.1 s outlasts the glide, so the reference tells the cases apart: a scanned item is gone, a
    // refused one still lies on the counter.
    shop.run(1.1);
    EXPECT_EQ(static_cast<bool>(shop.items_on_counter[0]), !c.scanned);
  });
}

// Being away from the counter blocks a scan only after the guide: the second and third cases
// differ in guide_over alone, and only the third scans.
INSTANTIATE_TEST_SUITE_P(
    Checkout, ScanPermission,
    ::testing::Values(ScanCase{"AfterTheGuideAtTheCounter", true, true, true, 0},
                      ScanCase{"AfterTheGuideAwayFromTheCounter", true, false, false, 0},
                      ScanCase{"DuringTheGuideAwayFromTheCounter", false, false, true, 1}),
    CaseName{});

// Taking the counter station by tapping the counter.
struct StationCase {
  const char* name;
  bool guide_over;
  // The step set before the tap. With the guide running, it is also the step expected afterwards
  // if the tap is refused.
  GuideStep guide_step;
  bool looking_at_counter;
  bool takes_station;
};

class CounterStation : public ::testing::TestWithParam<StationCase> {};

TEST_P(CounterStation, TapOnTheCounter) {
  const StationCase& c = GetParam();
  for_both_modes([&](auto mode) {
    CheckoutShop<decltype(mode)::kMode> shop(c.guide_over, false);
    auto& manager = shop.manager();
    manager.guide.go_to(c.guide_step);
    if (c.looking_at_counter)
      manager.look_at_usable();
    else
      manager.look_away();
    Outline& outline = *shop.counter().game_object().template get_component<Outline>();
    // The highlight is set by hand so that its removal can be seen. An outline that was never
    // highlighted would pass the check for a taken station without proving anything.
    outline.set_width(Outline::kHighlightedWidth);

    shop.counter().interact();

    EXPECT_EQ(rig_of(manager).counter_player->active_self(), c.takes_station);
    EXPECT_EQ(outline.highlighted(), !c.takes_station);
    EXPECT_EQ(shop.plays(&SoundBoard::picked_sound), c.takes_station ? 1 : 0);
    // Success is recorded in a different place in each phase: the stored at_counter flag after the
    // guide, and the move to serve_first_customer during it.
    if (c.guide_over)
      EXPECT_EQ(shop.store().get_int(shop.keys().at_counter), c.takes_station ? 1 : 0);
    else
      EXPECT_EQ(manager.guide.step(),
                c.takes_station ? GuideStep::serve_first_customer : c.guide_step);
  });
}

// Each refused case changes one condition of an accepted one: the third has an earlier step than
// the second, and the fourth only looks away, unlike the first.
INSTANTIATE_TEST_SUITE_P(
    Checkout, CounterStation,
    ::testing::Values(
        StationCase{"AfterTheGuide", true, GuideStep::pick_up_starter_box, true, true},
        StationCase{"AtTheGuidesCounterStep", false, GuideStep::take_counter, true, true},
        StationCase{"BeforeTheGuidesCounterStep", false, GuideStep::open_shop, true, false},
        StationCase{"WhenNotLookingAtIt", true, GuideStep::pick_up_starter_box, false, false}),
    CaseName{});

}  // namespace
}  // namespace sk::test
