// What the till shows is what it accepts: a bill or a change that ends in a half (a tie at the
// decimal its label drops) reads as the checks round it, so the player who types the bill as
// shown, or lays out the change as shown, is paid.
#include <cmath>
#include <cstdint>

#include "checkout/serve/till_player.h"
#include "platform/services/random.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class AmountsShown : public TillPlayer<ModeConstant> {
 protected:
  using Counter = typename TillPlayer<ModeConstant>::Counter;

  /// A change that ends in exactly half a cent whose even neighbour is the lower one, so
  /// rounding half up would show a cent more than the check accepts.
  static bool half_cent_rounding_down(float change) {
    const double cents = static_cast<double>(change) * 100.0;
    const double whole = std::floor(cents);
    return cents - whole == 0.5 && std::fmod(whole, 2.0) == 0.0;
  }
  /// The customer's cash is drawn at random between the bill and the counter's ceiling; this
  /// is a seed whose first draw leaves such a change for `bill`.
  static std::uint64_t seed_for_half_cent_change(float bill) {
    const float ceiling = ModeConstant::value == Mode::electronics
                              ? bill + Counter::kElectronicsOfferMargin
                              : std::max(Counter::kGroceryOfferCeiling, bill);
    for (std::uint64_t seed = 1; seed < 50'000'000; ++seed) {
      Random draw(seed);
      if (half_cent_rounding_down(draw.range(bill, ceiling) - bill)) return seed;
    }
    ADD_FAILURE() << "no seed gives a half-cent change for a bill of " << bill;
    return 1;
  }
};
TYPED_TEST_SUITE(AmountsShown, BothShops, ShopName);

TYPED_TEST(AmountsShown, ABillOf12_25TypedAsItsLabelReadsIsPaidByCard) {
  this->open_shop_and_take_the_counter(Pays::card, 1);
  // The one item on the shelf sells at 12.25, a tie at the bill's one decimal.
  this->record(0).selling_price = 12.25f;
  const float cash_before = this->store().get_float(this->keys().cash);

  const ObjectRef customer = this->customer_at_the_counter();
  ASSERT_TRUE(customer) << "the customer never reached the counter";
  const std::vector<GameObject*> items = this->items_on_counter();
  ASSERT_EQ(items.size(), 1u);
  this->tap(*items.front());
  ASSERT_FLOAT_EQ(this->counter().bill, 12.25f);
  const std::string shown = this->amount_shown(this->label("BillLabel"));
  EXPECT_EQ(shown, "12.2");
  this->run(1.2);

  this->tap_payment(customer);
  ASSERT_TRUE(this->counter().card_panel->active_self());
  this->type_on_keypad(shown);
  this->click("CardPanel/OK");
  EXPECT_FALSE(this->counter().card_panel->active_self()) << "the terminal refused it";
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().cash), cash_before + 12.25f);
  EXPECT_TRUE(this->paid_and_off_the_list(customer));
}

TYPED_TEST(AmountsShown, AChangeWithAHalfCentLaidOutAsItsLabelReadsTurnsGreenAndIsPaid) {
  this->open_shop_and_take_the_counter(Pays::cash, 12);
  const float cash_before = this->store().get_float(this->keys().cash);
  const ObjectRef customer = this->customer_at_the_counter();
  ASSERT_TRUE(customer) << "the customer never reached the counter";
  for (GameObject* item : this->items_on_counter()) this->tap(*item);
  const float bill = this->counter().bill;
  ASSERT_GT(bill, 0.0f);
  this->run(1.2);

  this->world().random().reseed(this->seed_for_half_cent_change(bill));
  this->tap_payment(customer);
  ASSERT_TRUE(this->counter().cash_panel->active_self());
  const float change = this->counter().change;
  ASSERT_TRUE(this->half_cent_rounding_down(change)) << change;
  const std::string shown = this->amount_shown(this->label("ChangeLabel"));
  const auto cents_shown = static_cast<long>(std::floor(static_cast<double>(change) * 100.0));
  EXPECT_EQ(shown, fmt::format("{}.{:02}", cents_shown / 100, cents_shown % 100));

  WorldLabel& given = this->label("GivenLabel");
  this->give_change(std::stof(shown),
                    [&] { EXPECT_EQ(given.color, TestFixture::Counter::kMismatchColour); });
  EXPECT_EQ(this->amount_shown(given), shown);
  EXPECT_EQ(given.color, TestFixture::Counter::kMatchColour)
      << "the change laid out as shown is not accepted";

  this->click("CashPanel/OK");
  EXPECT_FALSE(this->counter().cash_panel->active_self());
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().cash), cash_before + bill);
  EXPECT_TRUE(this->paid_and_off_the_list(customer));
}

}  // namespace
}  // namespace sk::test
