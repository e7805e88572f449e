// Before their step of the guide comes, the sign, the counter and the laptop ignore the
// player's taps; calling a customer when none can come ends the guide.
#include "interaction/player_rig.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class GuideLocks : public PlayedShop<ModeConstant> {};
TYPED_TEST_SUITE(GuideLocks, Modes);

TYPED_TEST(GuideLocks, TheSignTheCounterAndTheLaptopWaitForTheirStep) {
  auto& m = this->open(false);
  this->tap_sign();
  EXPECT_FALSE(m.shop_open) << "the sign waits for step 3";
  this->take_counter();
  EXPECT_FALSE(this->shown(rig_of(m).counter_player)) << "the counter waits for step 4";
  this->tap_laptop();
  EXPECT_FALSE(this->shown(this->order_store().store_panel)) << "the laptop waits for step 6";
  EXPECT_EQ(m.guide.step(), GuideStep::pick_up_starter_box);
  EXPECT_TRUE(this->shown(m.guide.pointers[0]));
}

TYPED_TEST(GuideLocks, CallingACustomerWhenNoneCanComeEndsTheGuide) {
  auto& m = this->open(false);
  ASSERT_FALSE(m.shop_open);
  ASSERT_TRUE(this->click("HUD/CallCustomer"));
  EXPECT_EQ(this->store().get_int(this->keys().guide_over), 1) << "the second way out";
  EXPECT_TRUE(this->shown(m.leave_counter_button));
  EXPECT_TRUE(this->spawner().customers.empty()) << "nobody could come";
}

TYPED_TEST(GuideLocks, AfterTheGuideTheCallButtonSendsOneFastCustomerToAnOpenShop) {
  this->open_with_stock(0, 12);
  this->store().set_string(this->keys().shop_open, "true");
  auto& m = this->open(true);
  ASSERT_TRUE(m.shop_open);
  ASSERT_TRUE(this->click("HUD/CallCustomer"));
  EXPECT_TRUE(this->spawner().call_customers_fast) << "a customer on the way";
}

}  // namespace
}  // namespace sk::test
