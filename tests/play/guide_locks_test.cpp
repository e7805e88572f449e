// Before their step of the guide comes, the sign, the counter and the laptop ignore the
// player's taps.
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class GuideLocks : public PlayedShop<ModeConstant> {};
TYPED_TEST_SUITE(GuideLocks, Modes);

TYPED_TEST(GuideLocks, TheSignTheCounterAndTheLaptopWaitForTheirStep) {
  auto& m = this->open(false);
  this->tap_sign();
  EXPECT_FALSE(m.Shopopen) << "the sign waits for step 3";
  this->take_counter();
  EXPECT_FALSE(this->shown(m.CashCouner_Player)) << "the counter waits for step 4";
  this->tap_laptop();
  EXPECT_FALSE(this->shown(this->order_store().StorePanel)) << "the laptop waits for step 6";
  EXPECT_EQ(m.guiditeration, 0);
  EXPECT_TRUE(this->shown(m.Tutorialobj[0]));
}

}  // namespace
}  // namespace sk::test
