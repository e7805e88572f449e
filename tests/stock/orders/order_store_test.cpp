#include "stock/order_store.h"

#include <gtest/gtest.h>

#include "core/money.h"
#include "platform/services/log.h"

#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

template <class ModeTag>
class OrderStoreTest : public OrderScene<ModeTag> {
 protected:
  /// Names of the boxes on the order list, in order.
  std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (const Prefab& box : this->orders().totalPurchased_Produtcs) names.push_back(box.name);
    return names;
  }
  const std::string& total_text() { return this->orders().totalpurchase_txt->text; }
};
TYPED_TEST_SUITE(OrderStoreTest, BothModes, ModeName);

TYPED_TEST(OrderStoreTest, TheCashMustCoverTheOrderToTheCent) {
  struct Case {
    float cash;
    bool bought;
    const char* cash_after;
  };
  for (const Case& c : {Case{10.00f, true, "0.00"}, Case{9.99f, false, "9.99"}}) {
    SCOPED_TRACE(c.cash);
    this->set_cash(c.cash);
    this->open();
    auto& order = this->orders();
    this->line(0).costproduct = 10.0f;
    this->line(0).Addto_chart();
    const int errors_before = this->plays(&AudioManager::errormsg);
    order.BuyProduct();

    EXPECT_EQ(this->shown(order.NextDelivery_time), c.bought);
    EXPECT_EQ(this->shown(order.Errormsg), !c.bought);
    EXPECT_FALSE(this->shown(order.Errormsg1));
    EXPECT_EQ(this->plays(&AudioManager::errormsg), errors_before + (c.bought ? 0 : 1));
    EXPECT_EQ(format_cash(this->cash()), c.cash_after);
    if (c.bought) {
      EXPECT_EQ(this->manager().Totalcash->text, c.cash_after);
    }
    EXPECT_EQ(this->line(0).numberofProducts, c.bought ? 0 : 1) << "a refused order stays";
    order.clear();  // no order left on its way for the next case's start
  }
}

TYPED_TEST(OrderStoreTest, AnEmptyOrderShowsTheEmptyOrderPanelAndChargesNothing) {
  this->set_cash(50.0f);
  this->open();
  this->orders().BuyProduct();
  EXPECT_TRUE(this->shown(this->orders().Errormsg1));
  EXPECT_FALSE(this->shown(this->orders().Errormsg));
  EXPECT_FALSE(this->shown(this->orders().NextDelivery_time));
  EXPECT_EQ(this->plays(&AudioManager::errormsg), 1);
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
    this->orders().clear();
    for (std::size_t i = 0; i < c.costs.size(); ++i) {
      this->line(i).costproduct = c.costs[i];
      this->line(i).Addto_chart();
    }
    EXPECT_EQ(this->total_text(), c.shown);
  }
}

TYPED_TEST(OrderStoreTest, RemovingABoxTakesOnlyThatProductOffTheList) {
  this->open();
  auto& first = this->line(0);
  auto& second = this->line(1);
  second.Addto_chart();
  first.Addto_chart();
  first.RemoveProduct_();
  EXPECT_EQ(this->listed(), (std::vector<std::string>{second.ProductPrefeb.name}));
  EXPECT_FLOAT_EQ(this->orders().totalchart_productsprice, second.costproduct);
  EXPECT_EQ(this->total_text(), format_plain(second.costproduct));
  EXPECT_EQ(first.BuyProduct_Amounttxt->text, "0");
}

TYPED_TEST(OrderStoreTest, ALineTakesUpToItsLimitAndRefusesQuietlyBeyondIt) {
  // The electronics guide's first order takes one box per line.
  const bool elec = TypeParam::value == Mode::electronics;
  for (const bool guide_over : {true, false}) {
    SCOPED_TRACE(guide_over ? "after the guide" : "during the guide");
    this->open(guide_over);
    auto& line = this->line(0);
    const int limit = (!guide_over && elec) ? 1 : 2;
    line.Addto_chart();
    line.Addto_chart();  // the first box only once
    EXPECT_EQ(line.numberofProducts, 1);
    for (int i = 0; i < 3; ++i) line.AddProduct_();
    EXPECT_EQ(line.numberofProducts, limit);
    EXPECT_EQ(line.BuyProduct_Amounttxt->text, std::to_string(limit));
    EXPECT_EQ(this->listed().size(), static_cast<std::size_t>(limit));
    EXPECT_FLOAT_EQ(this->orders().totalchart_productsprice,
                    static_cast<float>(limit) * line.costproduct);

    const int picks = this->plays(&AudioManager::picked_);
    const int clears = this->plays(&AudioManager::Clear_);
    line.AddProduct_();
    for (int i = 0; i < limit; ++i) line.RemoveProduct_();
    line.RemoveProduct_();
    EXPECT_EQ(line.numberofProducts, 0);
    EXPECT_TRUE(this->listed().empty());
    EXPECT_EQ(this->plays(&AudioManager::picked_), picks) << "a refused add is silent";
    EXPECT_EQ(this->plays(&AudioManager::Clear_), clears + limit) << "a refused remove too";
  }
}

TYPED_TEST(OrderStoreTest, APaidOrderEmptiesTheLinesButKeepsItsTotalUntilTheDelivery) {
  this->set_cash(100.0f);
  this->open();
  auto& order = this->orders();
  this->line(0).Addto_chart();
  this->line(0).AddProduct_();
  this->line(1).Addto_chart();
  const std::string total = this->total_text();
  order.BuyProduct();

  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(this->line(i).numberofProducts, 0);
    EXPECT_EQ(this->line(i).BuyProduct_Amounttxt->text, "0");
  }
  EXPECT_EQ(this->total_text(), total);
  EXPECT_EQ(this->listed().size(), 3u);
  EXPECT_FALSE(this->shown(order.StorePanel));
  EXPECT_TRUE(this->shown(order.NextDelivery_time));
  EXPECT_EQ(this->manager().Objecttxt_->text, this->manager().objectives[0]);

  order.clear();
  EXPECT_EQ(this->total_text(), "0");
  EXPECT_TRUE(this->listed().empty());
}

TYPED_TEST(OrderStoreTest, ASecondPurchaseBeforeTheDeliveryChargesOnlyTheNewBoxes) {
  this->set_cash(40.0f);
  this->open();
  auto& order = this->orders();
  auto& first = this->line(0);
  auto& second = this->line(1);
  first.costproduct = 10.0f;
  second.costproduct = 12.0f;

  first.Addto_chart();
  order.BuyProduct();
  EXPECT_FLOAT_EQ(this->cash(), 30.0f);

  second.Addto_chart();
  second.AddProduct_();
  EXPECT_EQ(this->total_text(), "34") << "the total shows the whole order";
  order.BuyProduct();
  EXPECT_FLOAT_EQ(this->cash(), 6.0f) << "the box paid before is not paid again";
  EXPECT_EQ(this->manager().Totalcash->text, "6.00");
  EXPECT_EQ(this->listed().size(), 3u) << "one order list, one delivery";

  // Nothing new on the lines: there is nothing to pay, whatever the total says.
  order.StorePanel->set_active(true);
  order.BuyProduct();
  EXPECT_TRUE(this->shown(order.Errormsg1));
  EXPECT_FLOAT_EQ(this->cash(), 6.0f);

  // The new boxes alone must be covered by the cash.
  first.Addto_chart();
  order.BuyProduct();
  EXPECT_TRUE(this->shown(order.Errormsg));
  EXPECT_FLOAT_EQ(this->cash(), 6.0f);
  EXPECT_EQ(first.numberofProducts, 1);
}

TYPED_TEST(OrderStoreTest, TheLaptopAnswersAtItsGuideStepOrAfterTheGuide) {
  struct Case {
    bool guide_over;
    int step;
    bool opens;
    int step_after;
  };
  for (const Case& c : {Case{false, 6, true, 7}, Case{false, 5, false, 5}, Case{false, 7, false, 7},
                        Case{true, 0, true, 0}}) {
    SCOPED_TRACE(::testing::Message() << "guide over " << c.guide_over << ", step " << c.step);
    this->open(c.guide_over);
    this->manager().guiditeration = c.step;
    const int picks = this->plays(&AudioManager::picked_);
    this->laptop().IntractWith_();
    EXPECT_EQ(this->shown(this->orders().storepanel), c.opens);
    EXPECT_EQ(this->manager().guiditeration, c.step_after);
    EXPECT_EQ(this->plays(&AudioManager::picked_), picks + (c.opens ? 1 : 0));
  }
}

TYPED_TEST(OrderStoreTest, AfterTheGuideOpeningTheStoreLiftsTheFirstTwoLocks) {
  this->open();
  auto& order = this->orders();
  order.storeopen();
  EXPECT_FALSE(this->shown(order.LockButtons_products[0]));
  EXPECT_FALSE(this->shown(order.LockButtons_products[1]));
  EXPECT_FALSE(this->shown(order.totutrail1));
  EXPECT_TRUE(order.pricebar->interactable);
}

TYPED_TEST(OrderStoreTest, TheGuidesFirstOrderLeadsFromTheLinesToTheBuyButtonAndTheWait) {
  this->set_cash(100.0f);
  this->open(false);
  auto& order = this->orders();
  auto& m = this->manager();
  m.Tutorialobj[5]->set_active(true);
  m.guiditeration = 6;
  this->laptop().IntractWith_();
  EXPECT_TRUE(this->shown(order.totutrail1));
  EXPECT_FALSE(order.pricebar->interactable);
  EXPECT_FALSE(order.closebutton->interactable);
  EXPECT_FALSE(this->shown(m.Tutorialobj[5]));
  EXPECT_TRUE(this->shown(order.LockButtons_products[0])) << "locks stay during the guide";

  this->line(0).Addto_chart();
  EXPECT_FALSE(this->shown(order.totutrail1));
  EXPECT_TRUE(this->shown(order.totutrail2));

  order.BuyProduct();
  EXPECT_FALSE(this->shown(order.totutrail2));
  EXPECT_TRUE(this->shown(order.waitpanel));
  EXPECT_EQ(m.Objecttxt_->text, m.objectives[9]);
  EXPECT_TRUE(order.pricebar->interactable);
  EXPECT_TRUE(order.closebutton->interactable);
}

TYPED_TEST(OrderStoreTest, APageIsShownAlone) {
  this->open();
  auto& order = this->orders();
  order.SelectStore_panels(1);
  EXPECT_FALSE(this->shown(order.StorePanels[0]));
  EXPECT_TRUE(this->shown(order.StorePanels[1]));
  LogCapture log;
  order.SelectStore_panels(5);
  EXPECT_TRUE(log.contains("no store page 5"));
  EXPECT_FALSE(this->shown(order.StorePanels[1]));
}

TYPED_TEST(OrderStoreTest, TheCashCheckShowsTheErrorOnlyWhenTheTotalIsTooHigh) {
  this->set_cash(10.0f);
  this->open();
  auto& order = this->orders();
  this->line(0).costproduct = 10.0f;
  this->line(0).Addto_chart();
  order.checkpurchased();
  EXPECT_FALSE(this->shown(order.Errormsg));
  this->line(0).AddProduct_();
  order.checkpurchased();
  EXPECT_TRUE(this->shown(order.Errormsg));
}

TYPED_TEST(OrderStoreTest, TheButtonsOfTheStoreReachTheirOperations) {
  this->set_cash(100.0f);
  this->open();
  const std::string root = std::string("OrderStore") + this->kSuffix + "/StorePanel/";
  this->orders().StorePanel->set_active(true);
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
  EXPECT_EQ(this->listed().size(), 2u);
  click("Buy");
  EXPECT_TRUE(this->shown(this->orders().NextDelivery_time));
}

}  // namespace
}  // namespace sk::test
