// At the till, OK pressed with the wrong change laid out says so, as the card terminal does, and
// the customer waits for the right change.
#include "play/played_shop.h"

namespace sk::test {
namespace {

constexpr const char* kCashPanel = "CheckoutCounter/CashPanel";
constexpr const char* kPanelLine = "CheckoutCounter/CashPanelText";

template <class ModeConstant>
class WrongChange : public PlayedShop<ModeConstant> {
 protected:
  // A returning player: the shop open, its shelves sold empty, a delivered box standing.
  WrongChange() : PlayedShop<ModeConstant>("autopilot_day") {}
  std::string panel_line() {
    return this->player().require(kPanelLine).template get_component<Text>()->text;
  }
};
TYPED_TEST_SUITE(WrongChange, BothShops, ShopName);

TYPED_TEST(WrongChange, OkWithTheWrongChangeSaysCountAgainAndTheRightChangeStillPays) {
  this->open();
  // The box onto the first shelf brings customers.
  auto& hands = this->hands();
  hands.pick_up_nearest_box();
  hands.open_lid();
  hands.fill_shelf(this->shelf(0));
  hands.throw_into_bin();
  hands.take_counter();
  player::Till<TypeParam::value> till(this->hands());
  // Customers until one pays cash; the ones paying by card are served.
  bool cash = false;
  for (int customer = 0; customer < 10 && !cash; ++customer) {
    this->player().wait_for([&] { return this->sight().customer_waiting(); }, 120.0,
                            "a customer at the counter");
    this->run(0.5);
    cash = till.open_payment();
    if (!cash) till.finish_payment(false);
  }
  ASSERT_TRUE(cash) << "no customer paid cash";

  // One coin of change, where the change due is anything else.
  const bool one_cent_due = std::lround(this->counter().change_due_rounded * 100.0) == 1;
  ASSERT_TRUE(
      this->click(std::string(kCashPanel) + (one_cent_due ? "/Coins/Coin5" : "/Coins/Coin1")));
  const std::string before = this->panel_line();
  ASSERT_TRUE(this->click(std::string(kCashPanel) + "/OK"));
  EXPECT_EQ(this->panel_line(), CashCounterT<TypeParam::value>::kWrongChangeWords);
  EXPECT_GT(this->counter().bill, 0.0f) << "the payment waits for the right change";
  EXPECT_TRUE(this->shown_at(kCashPanel));
  this->run(2.1);
  EXPECT_EQ(this->panel_line(), before) << "the line says again what it said";

  // Counted again: the right change pays.
  ASSERT_TRUE(this->click(std::string(kCashPanel) + "/Reset"));
  till.finish_payment(true);
  EXPECT_EQ(this->counter().bill, 0.0f);
}

}  // namespace
}  // namespace sk::test
