// Before their step of the guide comes, the sign, the counter and the laptop ignore the
// player's taps; calling a customer when none can come ends the guide.
#include "interaction/player_rig.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class GuideLocks : public PlayedShop<ModeConstant> {
 protected:
  /// Walks up to `target` and taps it where the camera shows it, whatever comes of it.
  void tap(GameObject& target, float distance, const char* what) {
    this->hands().look_or_stuck(target, distance, what);
    this->hands().tap(target, what);
  }
};
TYPED_TEST_SUITE(GuideLocks, BothShops, ShopName);

TYPED_TEST(GuideLocks, TheSignTheCounterAndTheLaptopWaitForTheirStep) {
  auto& m = this->open();
  constexpr float kReach = player::ShopHands<TypeParam::value>::kReach;
  this->hands().tap_sign();
  EXPECT_FALSE(m.shop_open()) << "the sign waits for step 3";
  this->tap(this->counter().game_object(), kReach, "the counter");
  EXPECT_FALSE(this->sight().at_counter()) << "the counter waits for step 4";
  this->tap(this->player().require("OrderStore/Laptop"), kReach - 0.6f, "the laptop");
  EXPECT_FALSE(this->shown(this->order_store().store_panel)) << "the laptop waits for step 6";
  EXPECT_EQ(this->sight().guide_step(), GuideStep::pick_up_starter_box);
  EXPECT_TRUE(this->shown(m.guide.pointers[0]));
}

// A tap on "Call a customer" before the guide has a customer to wait for used to end the guide
// at once, and the next start found a shop with no box, no cash and no stock.
TYPED_TEST(GuideLocks, CallingACustomerAtTheGuidesStartLeavesTheGuideToPlay) {
  auto& m = this->open();
  ASSERT_FALSE(m.shop_open());
  ASSERT_TRUE(this->click("HUD/CallCustomer"));
  EXPECT_NE(this->store().get_int(this->keys().guide_over), 1) << "the guide goes on";
  EXPECT_EQ(this->sight().guide_step(), GuideStep::pick_up_starter_box);
  EXPECT_TRUE(this->spawner().customers.empty()) << "nobody could come";

  this->hands().pause_and("Restart");
  this->wait_for_scene(std::string(profile_of(TypeParam::value).gameplay_scene));
  EXPECT_EQ(this->sight().guide_step(), GuideStep::pick_up_starter_box) << "a new guide";
  EXPECT_EQ(this->boxes_standing().size(), 1u) << "with its starter box";
}

template <class ModeConstant>
class AfterTheGuide : public PlayedShop<ModeConstant> {
 protected:
  AfterTheGuide() : PlayedShop<ModeConstant>("autopilot_day") {}
};
TYPED_TEST_SUITE(AfterTheGuide, BothShops, ShopName);

TYPED_TEST(AfterTheGuide, TheCallButtonSendsOneFastCustomerToAnOpenShop) {
  auto& m = this->open();
  ASSERT_TRUE(m.shop_open()) << "the first day left the shop open";
  // Stock for the customer: the box the day left, onto the first shelf.
  this->hands().pick_up_nearest_box();
  this->hands().open_lid();
  EXPECT_GT(this->hands().fill_shelf(this->shelf(0)), 0);
  ASSERT_TRUE(this->click("HUD/CallCustomer"));
  EXPECT_TRUE(this->spawner().call_customers_fast) << "a customer on the way";
}

}  // namespace
}  // namespace sk::test
