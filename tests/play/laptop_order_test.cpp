// The laptop's order page as a player reads it: what a box holds and costs, a box and an
// item, the main action apart from the small steps, and where the boxes land once bought.
#include <gtest/gtest.h>

#include <string>

#include "core/guide_steps.h"
#include "core/money.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/game_object.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class LaptopOrderPage : public PlayedShop<ModeConstant> {
 protected:
  LaptopOrderPage() : PlayedShop<ModeConstant>("autopilot_day") {}

  ScreenRect rect_of(const std::string& path) {
    return touch_router_of(this->player().world()).rect_of(this->player().require(path));
  }
  /// Customers served at the till until the cash covers `dollars`.
  void earn(float dollars) {
    if (this->cash() >= dollars) return;
    this->hands().pick_up_nearest_box();
    this->hands().open_lid();
    this->hands().fill_shelf(this->shelf(0));
    this->hands().throw_into_bin();
    this->hands().take_counter();
    for (int served = 0; served < 20 && this->cash() < dollars; ++served)
      this->serve_next_customer();
    this->hands().leave_counter();
  }
};
TYPED_TEST_SUITE(LaptopOrderPage, BothShops, ShopName);

TYPED_TEST(LaptopOrderPage, SaysWhatABoxHoldsAndCostsAndWhereTheBoughtBoxesLand) {
  constexpr Mode M = TypeParam::value;
  this->open();
  auto& laptop = this->laptop();
  laptop.open_store();

  // Each line: the box's items, its price and the price of one, to weigh against the shelf.
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(this->product(p));
    const auto says = laptop.line_says(p);
    EXPECT_EQ(says.contents.rfind("12 x ", 0), 0u) << says.contents;
    const float box = player::Player::amount_in(says.box_price);
    const float each = player::Player::amount_in(says.unit_price);
    EXPECT_EQ(says.box_price, "$ " + format_cash(box) + " a box");
    EXPECT_EQ(says.unit_price, "$ " + format_cash(each) + " each");
    EXPECT_NEAR(each * 12.0f, box, 0.06f) << "twelve at the price of one make the box";
  }
  // The main action is not one of the small steps beside it: larger, and on its own side.
  const std::string line = player::Laptop<M>::line_path(0);
  const ScreenRect add = this->rect_of(line + "/AddToCart");
  const ScreenRect plus = this->rect_of(line + "/Plus");
  EXPECT_GT(add.size().x * add.size().y, 2.0f * plus.size().x * plus.size().y);
  EXPECT_GT(add.min.x, plus.max.x);
  EXPECT_EQ(laptop.store_says_arrival(), "Boxes you buy arrive on the yellow mat by the door");

  // Bought: the screen says where the boxes land and how soon, and the objective line too.
  const float box = player::Player::amount_in(laptop.line_says(0).box_price);
  ASSERT_TRUE(this->click("OrderStore/StorePanel/Close"));
  this->earn(box);
  ASSERT_GE(this->cash(), box);
  const double cash_before = this->cash();
  const std::size_t boxes_before = this->boxes_standing().size();
  EXPECT_NEAR(laptop.order({1, 0, 0}), box, 0.005);
  EXPECT_NEAR(this->cash(), cash_before - box, 0.005);
  const std::string arrival = laptop.timer_says_arrival();
  EXPECT_EQ(arrival.rfind("Your boxes arrive on the yellow mat by the door in 0:", 0), 0u)
      << arrival;
  EXPECT_EQ(this->manager().guide.objective_text->text,
            objective_text_of(Objective::order_on_its_way));
  EXPECT_NE(objective_text_of(Objective::order_on_its_way).find("yellow mat"), std::string::npos);

  // And there they come: at the mat, the timer gone, the page back to its plain word.
  ASSERT_TRUE(this->run_until([&] { return this->boxes_standing().size() > boxes_before; }, 15.0));
  const glm::vec3 mat = this->order_store().delivery_point->position();
  EXPECT_LT(glm::distance(this->boxes_standing().back()->game_object().position(), mat), 0.5f);
  EXPECT_EQ(laptop.timer_says_arrival(), "");
  EXPECT_EQ(this->manager().guide.objective_text->text,
            objective_text_of(Objective::put_items_on_shelf));
  laptop.open_store();
  EXPECT_EQ(laptop.store_says_arrival(), "Boxes you buy arrive on the yellow mat by the door");
}

}  // namespace
}  // namespace sk::test
