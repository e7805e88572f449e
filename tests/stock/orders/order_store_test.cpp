/*
 * Exercises the laptop's store from filling the cart to paying, in both shops. The lines put boxes
 * on one shared order list and raise its total; buy() checks the cash against the unpaid part,
 * charges it, empties the lines and starts the delivery timer. The list and the total stay until
 * clear(), so a second purchase can join an order already on its way. Sums are compared in cents
 * or as formatted text where a float would blur them.
 */
#include "stock/order_store.h"

#include <gtest/gtest.h>

#include "core/money.h"
#include "core/wallet.h"
#include "platform/services/log.h"

#include "common/hud_of.h"
#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

template <class ModeTag>
class OrderStoreTest : public OrderScene<ModeTag> {
 protected:
  /// Names of the boxes on the order list, in order.
  std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (const Prefab& box : this->orders().boxes_in_cart) names.push_back(box.name);
    return names;
  }
  const std::string& total_text() { return this->orders().total_text->text; }
};
TYPED_TEST_SUITE(OrderStoreTest, BothShops, ShopName);

TYPED_TEST(OrderStoreTest, TheCashMustCoverTheOrderToTheCent) {
  struct Case {
    float cash;
    bool bought;
    const char* cash_after;
  };
  // An order of 10.00 meets exactly 10.00 in cash, then one cent less: the first passes and leaves
  // 0.00, the second is refused and keeps 9.99.
  for (const Case& c : {Case{10.00f, true, "0.00"}, Case{9.99f, false, "9.99"}}) {
    SCOPED_TRACE(c.cash);
    this->set_cash(c.cash);
    this->open();
    auto& order = this->orders();
    this->line(0).box_price = 10.0f;
    this->line(0).add_to_cart();
    // The sound board outlives the reload between the cases, so its count is compared with the one
    // before the purchase.
    const int errors_before = this->plays(&SoundBoard::error_sound);
    order.buy();

    EXPECT_EQ(this->shown(order.delivery_timer_object), c.bought);
    EXPECT_EQ(this->shown(order.not_enough_cash_panel), !c.bought);
    EXPECT_FALSE(this->shown(order.empty_cart_panel));
    EXPECT_EQ(this->plays(&SoundBoard::error_sound), errors_before + (c.bought ? 0 : 1));
    EXPECT_EQ(format_cash(this->cash()), c.cash_after);
    if (c.bought) {
      EXPECT_EQ(test::hud_of(this->manager()).cash_text->text, c.cash_after);
    }
    EXPECT_EQ(this->line(0).boxes, c.bought ? 0 : 1) << "a refused order stays";
    order.clear();  // no order left on its way for the next case's start
  }
}

TYPED_TEST(OrderStoreTest, AnEmptyOrderShowsTheEmptyOrderPanelAndChargesNothing) {
  this->set_cash(50.0f);
  this->open();
  // With 50 dollars in hand the order fails for being empty, so the cash panel must stay hidden.
  this->orders().buy();
  EXPECT_TRUE(this->shown(this->orders().empty_cart_panel));
  EXPECT_FALSE(this->shown(this->orders().not_enough_cash_panel));
  EXPECT_FALSE(this->shown(this->orders().delivery_timer_object));
  EXPECT_EQ(this->plays(&SoundBoard::error_sound), 1);
  EXPECT_FLOAT_EQ(this->cash(), 50.0f);
}

TYPED_TEST(OrderStoreTest, TheCartTotalIsShownAsAPlainNumber) {
  struct Case {
    std::vector<float> costs;  // one box on each line, in order
    const char* shown;
  };
  const Case cases[] = {{{12.0f}, "12"},
                        {{12.5f}, "12.5"},
                        {{10.0f, 12.5f}, "22.5"},
                        {{10.0f, 12.0f, 12.5f}, "34.5"}};
  this->open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // clear() has to zero the lines as well as the list: add_to_cart takes only a line's first
    // box, so a line still holding one would refuse the next case.
    this->orders().clear();
    for (std::size_t i = 0; i < c.costs.size(); ++i) {
      this->line(i).box_price = c.costs[i];
      this->line(i).add_to_cart();
    }
    EXPECT_EQ(this->total_text(), c.shown);
  }
}

TYPED_TEST(OrderStoreTest, RemovingABoxTakesOnlyThatProductOffTheList) {
  this->open();
  auto& first = this->line(0);
  auto& second = this->line(1);
  second.add_to_cart();
  first.add_to_cart();
  // The list holds the second line's box, then the first's. The removal must take the first line's
  // box and exactly its price off the total.
  first.remove_box();
  EXPECT_EQ(this->listed(), (std::vector<std::string>{second.box_template.name}));
  EXPECT_EQ(this->orders().order_total(), cents_of(second.box_price));
  EXPECT_EQ(this->total_text(), format_plain(second.box_price));
  EXPECT_EQ(first.boxes_text->text, "0");
}

TYPED_TEST(OrderStoreTest, ALineTakesUpToItsLimitAndRefusesQuietlyBeyondIt) {
  // The electronics guide's first order takes one box per line.
  const bool elec = TypeParam::value == Mode::electronics;
  for (const bool guide_over : {true, false}) {
    SCOPED_TRACE(guide_over ? "after the guide" : "during the guide");
    this->open(guide_over);
    auto& line = this->line(0);
    // Only electronics during its guide is held to one box; the other three combinations allow
    // two.
    const int limit = (!guide_over && elec) ? 1 : 2;
    line.add_to_cart();
    line.add_to_cart();  // the first box only once
    EXPECT_EQ(line.boxes, 1);
    // One box is already on the line. With a limit of 2 the first of these three calls is taken
    // and two are refused; with a limit of 1 all three are refused.
    for (int i = 0; i < 3; ++i) line.add_box();
    EXPECT_EQ(line.boxes, limit);
    EXPECT_EQ(line.boxes_text->text, std::to_string(limit));
    EXPECT_EQ(this->listed().size(), static_cast<std::size_t>(limit));
    EXPECT_EQ(this->orders().order_total(), limit * cents_of(line.box_price));

    // Counted while the line is full. The next add must not raise picks, and of the limit + 1
    // removes that follow only limit may sound.
    const int picks = this->plays(&SoundBoard::picked_sound);
    const int clears = this->plays(&SoundBoard::clear_sound);
    line.add_box();
    for (int i = 0; i < limit; ++i) line.remove_box();
    line.remove_box();
    EXPECT_EQ(line.boxes, 0);
    EXPECT_TRUE(this->listed().empty());
    EXPECT_EQ(this->plays(&SoundBoard::picked_sound), picks) << "a refused add is silent";
    EXPECT_EQ(this->plays(&SoundBoard::clear_sound), clears + limit) << "a refused remove too";
  }
}

TYPED_TEST(OrderStoreTest, APaidOrderEmptiesTheLinesButKeepsItsTotalUntilTheDelivery) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open();
  auto& order = this->orders();
  this->line(0).add_to_cart();
  this->line(0).add_box();
  this->line(1).add_to_cart();
  const std::string total = this->total_text();
  order.buy();

  // The lines start again from zero while the list still holds all three boxes: a line counts what
  // is not yet paid, the list what is not yet delivered.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(this->line(i).boxes, 0);
    EXPECT_EQ(this->line(i).boxes_text->text, "0");
  }
  EXPECT_EQ(this->total_text(), total);
  EXPECT_EQ(this->listed().size(), 3u);
  EXPECT_FALSE(this->shown(order.store_panel));
  EXPECT_TRUE(this->shown(order.delivery_timer_object));
  EXPECT_EQ(this->manager().guide.objective_text->text,
            objective_text_of(Objective::order_on_its_way));

  order.clear();
  EXPECT_EQ(this->total_text(), "0");
  EXPECT_TRUE(this->listed().empty());
}

TYPED_TEST(OrderStoreTest, ThePurchaseTakesTheFigureTheLaptopShowsToTheCentOfALargeCash) {
  // At a million a 32-bit float steps by 0.0625: the cents of the order would be lost.
  this->set_cash(1'000'000.0f);
  this->open();
  auto& order = this->orders();
  this->line(0).box_price = 8.35f;
  this->line(1).box_price = 12.45f;
  for (int line : {0, 1}) {
    this->line(line).add_to_cart();
    this->line(line).add_box();
  }
  // Taking a box off and putting it back must leave no rounding behind: 2 x 8.35 + 2 x 12.45 =
  // 41.60, or 4160 cents.
  this->line(0).remove_box();
  this->line(0).add_box();
  EXPECT_EQ(this->total_text(), "41.6");
  EXPECT_EQ(order.order_total(), 4160);
  EXPECT_EQ(order.unpaid_total(), order.order_total()) << "nothing of it is paid yet";
  order.buy();
  // Read through the wallet in cents, because 1000000.00 - 41.60 = 999958.40 has no exact 32-bit
  // float and the fixture's cash() returns a float.
  EXPECT_EQ(format_cents(Wallet(this->game.world(), TypeParam::value).cash()), "999958.40");
  EXPECT_EQ(test::hud_of(this->manager()).cash_text->text, "999958.40");
  EXPECT_EQ(this->total_text(), "41.6") << "the paid order keeps its total until it arrives";
  EXPECT_EQ(order.unpaid_total(), 0);
}

TYPED_TEST(OrderStoreTest, ASecondPurchaseBeforeTheDeliveryChargesOnlyTheNewBoxes) {
  this->set_cash(40.0f);
  this->open();
  auto& order = this->orders();
  auto& first = this->line(0);
  auto& second = this->line(1);
  first.box_price = 10.0f;
  second.box_price = 12.0f;

  first.add_to_cart();
  order.buy();
  EXPECT_FLOAT_EQ(this->cash(), 30.0f);

  second.add_to_cart();
  second.add_box();
  EXPECT_EQ(this->total_text(), "34") << "the total shows the whole order";
  // Two boxes at 12 are new: 30 - 24 = 6. The shown total of 34 would be more than the 30 left in
  // cash.
  order.buy();
  EXPECT_FLOAT_EQ(this->cash(), 6.0f) << "the box paid before is not paid again";
  EXPECT_EQ(test::hud_of(this->manager()).cash_text->text, "6.00");
  EXPECT_EQ(this->listed().size(), 3u) << "one order list, one delivery";

  // Nothing new on the lines: there is nothing to pay, whatever the total says.
  order.store_panel->set_active(true);
  // Both earlier purchases are paid, so the unpaid part is 0 and this counts as an empty order.
  order.buy();
  EXPECT_TRUE(this->shown(order.empty_cart_panel));
  EXPECT_FLOAT_EQ(this->cash(), 6.0f);

  // The new boxes alone must be covered by the cash.
  first.add_to_cart();
  // A new box at 10 against 6 in cash is refused, and the box stays on its line.
  order.buy();
  EXPECT_TRUE(this->shown(order.not_enough_cash_panel));
  EXPECT_FLOAT_EQ(this->cash(), 6.0f);
  EXPECT_EQ(first.boxes, 1);
}

TYPED_TEST(OrderStoreTest, TheLaptopAnswersAtItsGuideStepOrAfterTheGuide) {
  struct Case {
    bool guide_over;
    GuideStep step;
    bool opens;
    GuideStep step_after;
  };
  // While the guide runs the laptop answers only at order_stock, and then moves the guide to
  // buy_stock. In the last case the guide is over, so the step neither blocks the laptop nor
  // changes.
  for (const Case& c :
       {Case{false, GuideStep::order_stock, true, GuideStep::buy_stock},
        Case{false, GuideStep::serve_first_customer, false, GuideStep::serve_first_customer},
        Case{false, GuideStep::buy_stock, false, GuideStep::buy_stock},
        Case{true, GuideStep::pick_up_starter_box, true, GuideStep::pick_up_starter_box}}) {
    SCOPED_TRACE(::testing::Message()
                 << "guide over " << c.guide_over << ", step " << static_cast<int>(c.step));
    this->open(c.guide_over);
    this->manager().guide.go_to(c.step);
    const int picks = this->plays(&SoundBoard::picked_sound);
    this->laptop().interact();
    EXPECT_EQ(this->shown(this->orders().store_page), c.opens);
    EXPECT_EQ(this->manager().guide.step(), c.step_after);
    EXPECT_EQ(this->plays(&SoundBoard::picked_sound), picks + (c.opens ? 1 : 0));
  }
}

TYPED_TEST(OrderStoreTest, AfterTheGuideOpeningTheStoreLiftsTheFirstTwoLocks) {
  this->open();
  auto& order = this->orders();
  order.open_store();
  // The next test finds lock 0 still in place, so lifting it depends on the guide being over.
  EXPECT_FALSE(this->shown(order.locked_product_buttons[0]));
  EXPECT_FALSE(this->shown(order.locked_product_buttons[1]));
  EXPECT_FALSE(this->shown(order.guide_panel_1));
  EXPECT_TRUE(order.price_bar->interactable);
}

TYPED_TEST(OrderStoreTest, TheGuidesFirstOrderLeadsFromTheLinesToTheBuyButtonAndTheWait) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open(false);
  auto& order = this->orders();
  auto& m = this->manager();
  m.guide.pointers[5]->set_active(true);
  m.guide.go_to(GuideStep::order_stock);
  this->laptop().interact();
  EXPECT_TRUE(this->shown(order.guide_panel_1));
  // The price bar and the close button stay dead until the order is paid; buy() brings both back.
  EXPECT_FALSE(order.price_bar->interactable);
  EXPECT_FALSE(order.close_button->interactable);
  EXPECT_FALSE(this->shown(m.guide.pointers[5]));
  EXPECT_TRUE(this->shown(order.locked_product_buttons[0])) << "locks stay during the guide";

  // The first box on a line swaps panel 1 for panel 2, which stays until the purchase.
  this->line(0).add_to_cart();
  EXPECT_FALSE(this->shown(order.guide_panel_1));
  EXPECT_TRUE(this->shown(order.guide_panel_2));

  order.buy();
  EXPECT_FALSE(this->shown(order.guide_panel_2));
  EXPECT_TRUE(this->shown(order.wait_panel));
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::wait_for_delivery));
  EXPECT_TRUE(order.price_bar->interactable);
  EXPECT_TRUE(order.close_button->interactable);
}

TYPED_TEST(OrderStoreTest, APageIsShownAlone) {
  this->open();
  auto& order = this->orders();
  order.select_page(1);
  EXPECT_FALSE(this->shown(order.store_pages[0]));
  EXPECT_TRUE(this->shown(order.store_pages[1]));
  LogCapture log;
  order.select_page(5);
  EXPECT_TRUE(log.contains("no store page 5"));
  // The old page goes even when the number names none, so a bad number leaves page 1 hidden too.
  EXPECT_FALSE(this->shown(order.store_pages[1]));
}

TYPED_TEST(OrderStoreTest, TheCashCheckShowsTheErrorOnlyWhenTheTotalIsTooHigh) {
  this->set_cash(10.0f);
  this->open();
  auto& order = this->orders();
  this->line(0).box_price = 10.0f;
  this->line(0).add_to_cart();
  // The total equals the cash, 10 against 10, which is enough; the second box makes it 20 and
  // brings the panel.
  order.checkout_cart();
  EXPECT_FALSE(this->shown(order.not_enough_cash_panel));
  this->line(0).add_box();
  order.checkout_cart();
  EXPECT_TRUE(this->shown(order.not_enough_cash_panel));
}

TYPED_TEST(OrderStoreTest, TheButtonsOfTheStoreReachTheirOperations) {
  this->set_cash(kEnoughForAnyBoxes);
  this->open();
  const std::string root = std::string("OrderStore") + this->kSuffix + "/StorePanel/";
  this->orders().store_panel->set_active(true);
  // Presses a button through its own component, found by path, so the scene's wiring is tested
  // along with the operation. A failed ASSERT leaves only the lambda.
  auto click = [&](const std::string& path) {
    ObjectRef button = this->game.world().find(root + path);
    ASSERT_TRUE(button) << path;
    EXPECT_TRUE(button->template get_component<Button>()->click()) << path;
  };
  const auto& products = profile_of(TypeParam::value).products;
  const std::string first = "Lines/" + std::string(products[0]);
  const std::string second = "Lines/" + std::string(products[1]);
  click(first + "/AddToCart");
  click(first + "/Plus");
  click(second + "/AddToCart");
  click(second + "/Minus");
  // Two boxes of the first product; the second product's one box was added and taken off again.
  EXPECT_EQ(this->listed().size(), 2u);
  click("Buy");
  EXPECT_TRUE(this->shown(this->orders().delivery_timer_object));
}

}  // namespace
}  // namespace sk::test
