// Once the guide is over, a shelf calls the customer spawner 8 seconds after stock meets an
// open shop.
#include <gtest/gtest.h>

#include "customers/customer_spawner.h"
#include "platform/services/log.h"
#include "shop_floor.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class CustomerCall : public ShopFloor<ModeConstant> {
 protected:
  using Spawner = CustomerSpawnerT<ModeConstant::value>;

  /// Opens the shop floor with a spawner whose customers are plain walkers.
  void open_with_spawner(bool guide_over, bool shop_open) {
    this->open(guide_over, shop_open);
    GameObject& walker = this->world().create_object("Walker", kTemplateScene);
    auto& spawner = this->world().create_object("Spawner").template add_component<Spawner>();
    spawner.customer_templates.assign(5, Prefab{walker.ref(), "Walker"});
    this->game().run(0.1);  // its start-up scan finds no stock and calls nobody
    this->carry(this->delivered_box(0));
  }
  std::size_t customers() { return Spawner::instance->customers.size(); }
};
TYPED_TEST_SUITE(CustomerCall, BothShops, ShopName);

TYPED_TEST(CustomerCall, StockMeetingAnOpenShopCallsTheSpawnerEightSecondsLater) {
  LogCapture log;
  this->open_with_spawner(true, true);
  this->place(0, 3);
  EXPECT_TRUE(this->shelf(0).is_calling_customers);
  EXPECT_EQ(log.count(TestFixture::kMode == Mode::grocery ? "Enter" : "values10"), 1)
      << "one call for three items";
  this->game().run(7.9);
  EXPECT_EQ(this->customers(), 0u);
  this->game().run(0.1);
  EXPECT_EQ(this->customers(), 1u);
}

TYPED_TEST(CustomerCall, NobodyIsCalledWhileTheShopIsClosedOrTheGuideRuns) {
  struct Case {
    const char* story;
    bool guide_over;
    bool shop_open;
  };
  for (const Case& c :
       {Case{"the shop closed", true, false}, Case{"the guide running", false, true}}) {
    SCOPED_TRACE(c.story);
    this->fresh_install();
    this->open_with_spawner(c.guide_over, c.shop_open);
    this->place(0, 2);
    this->game().run(9.0);
    EXPECT_EQ(this->customers(), 0u);
    EXPECT_FALSE(this->shelf(0).is_calling_customers);
  }
}

TYPED_TEST(CustomerCall, ARefusedPutBackWithNoStockLeftCancelsThePendingCall) {
  this->open_with_spawner(true, true);
  this->place(0, 1);
  this->game().run(4.0);
  this->shelf(0).give_back_to_box();  // the item goes back; the call still waits
  this->shelf(0).give_back_to_box();  // refused: nothing left on any shelf
  EXPECT_FALSE(this->shelf(0).is_calling_customers);
  this->game().run(5.0);
  EXPECT_EQ(this->customers(), 0u);
}

TYPED_TEST(CustomerCall, OnlyTheElectronicsShelfCallsAgainAfterCustomersEmptiedTheStore) {
  this->open_with_spawner(true, true);
  auto& m = this->manager();
  auto& shelf = this->shelf(0);
  this->place(0, 1);

  // A customer takes the item from the top, as customers do.
  --shelf.item_count;
  this->world().destroy(shelf.items_on_shelf.back());
  shelf.items_on_shelf.pop_back();
  m.count_item_taken();
  shelf.price_label->set_active(false);

  LogCapture log;
  this->place(0, 1);
  if constexpr (TestFixture::kMode == Mode::electronics) {
    EXPECT_EQ(log.count("values10"), 1) << "a new call for the restocked store";
  } else {
    EXPECT_EQ(log.count("Enter"), 0) << "the first call still counts";
  }
  EXPECT_TRUE(shelf.is_calling_customers);
}

}  // namespace
}  // namespace sk::test
