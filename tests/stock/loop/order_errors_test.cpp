// The order store's two refusals as a player meets them at the laptop: each panel says what
// is wrong and goes away again; a box added while an order is on its way is checked against
// what it costs, not against the order already paid.
#include <gtest/gtest.h>

#include "core/money.h"
#include "stock/loop/laptop_player.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class OrderErrors : public LaptopPlayer<ModeConstant> {
 protected:
  bool error_shown(const char* panel) { return this->shown(this->in_store(panel).ref()); }
  const std::string& message(const char* panel) {
    return this->in_store(std::string(panel) + "/Message").template get_component<Text>()->text;
  }
};
TYPED_TEST_SUITE(OrderErrors, BothShops, ShopName);

TYPED_TEST(OrderErrors, EachRefusalSaysWhatIsWrongAndGoesAwayAgain) {
  enum class Away { close_button, reopening, purchase };
  struct Case {
    const char* story;
    bool with_box;  // a box of the first product in the cart, which the cash does not cover
    const char* panel;
    const char* other;
    const char* says;
    Away away;
  };
  const Case cases[] = {
      {"nothing ordered, closed", false, "Errormsg1", "Errormsg",
       "Add a product to your order first", Away::close_button},
      {"nothing ordered, store opened again", false, "Errormsg1", "Errormsg",
       "Add a product to your order first", Away::reopening},
      {"too little cash, closed", true, "Errormsg", "Errormsg1", "Not enough cash for this order",
       Away::close_button},
      {"too little cash, store opened again", true, "Errormsg", "Errormsg1",
       "Not enough cash for this order", Away::reopening},
      {"too little cash, then a smaller order bought", true, "Errormsg", "Errormsg1",
       "Not enough cash for this order", Away::purchase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    this->fresh_install();
    this->open(true);
    this->set_cash(this->line(0).box_price - 0.01f);
    this->open_store();
    if (c.with_box) this->add_box(0);
    this->buy();
    EXPECT_TRUE(this->error_shown(c.panel));
    EXPECT_FALSE(this->error_shown(c.other));
    EXPECT_EQ(this->message(c.panel), c.says);
    EXPECT_FALSE(this->counting()) << "nothing is charged";

    switch (c.away) {
      case Away::close_button:
        EXPECT_TRUE(this->click(std::string(c.panel) + "/Close"));
        EXPECT_TRUE(this->shown(this->orders().store_panel)) << "the store stays open";
        break;
      case Away::reopening:
        EXPECT_TRUE(this->click("Close"));
        this->open_store();
        break;
      case Away::purchase:
        this->set_cash(100.0f);
        this->buy();
        ASSERT_TRUE(this->counting());
        this->run(1.0);
        this->open_store();
        break;
    }
    EXPECT_FALSE(this->in_store(c.panel).active_self());
    EXPECT_FALSE(this->in_store(c.other).active_self());
  }
}

TYPED_TEST(OrderErrors, ABoxAddedWhileAnOrderIsOnItsWayIsCheckedAgainstItsOwnPrice) {
  struct Case {
    float spare;  // cash left after the first order, beyond the price of one more box
    bool bought;
  };
  for (const Case c : {Case{0.5f, true}, Case{-0.5f, false}}) {
    SCOPED_TRACE(c.spare);
    this->fresh_install();
    this->open(true);
    const float price = this->line(0).box_price;
    this->set_cash(2 * price + c.spare);
    this->order({0});
    ASSERT_TRUE(this->counting());
    EXPECT_FLOAT_EQ(this->cash(), price + c.spare);
    this->run(2.0);

    this->open_store();
    this->add_box(0);
    EXPECT_EQ(this->error_shown("Errormsg"), !c.bought) << "the check as the box goes in";
    this->buy();
    EXPECT_EQ(this->error_shown("Errormsg"), !c.bought);
    EXPECT_EQ(format_cash(this->cash()), format_cash(c.bought ? c.spare : price + c.spare));
    if (c.bought) {
      EXPECT_FALSE(this->shown(this->orders().store_panel));
      this->run(8.5);
      EXPECT_EQ(this->delivered(), (std::vector<std::string>{this->box(0), this->box(0)}))
          << "both boxes come with the first countdown";
    }
  }
}

}  // namespace
}  // namespace sk::test
