// The shops' economy as shipped: a box costs what its items fetch at market, less the trade
// discount, in both shops, so neither shop's cash runs away from the other's.
#include <gtest/gtest.h>

#include <string>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/mode.h"
#include "core/price_record.h"
#include "stock/cart_line.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"

namespace sk::test {
namespace {

// A trade discount of a third, rounded to the cent: a box lies between 30 % and 36 % below
// its items at market. A third keeps the guide's first box within what its first customer
// pays even at the lowest price the slider allows.
constexpr double kLeastDiscount = 0.30;
constexpr double kMostDiscount = 0.36;

template <class ModeTag>
class ShippedBoxPrices : public ::testing::Test {};
TYPED_TEST_SUITE(ShippedBoxPrices, BothShops, ShopName);

TYPED_TEST(ShippedBoxPrices, EveryBoxCostsItsItemsAtMarketLessTheTradeDiscount) {
  constexpr Mode M = TypeParam::value;
  GameWorld game;
  game.load(profile_of(M).gameplay_scene);
  game.run(0.1);
  auto* store = OrderStoreT<M>::instance.get();
  auto* manager = GameplayManager<M>::instance.get();
  ASSERT_NE(store, nullptr);
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(store->cart_lines.size(), 3u);
  for (const auto& ref : store->cart_lines) {
    const CartLineT<M>& line = *ref;
    const auto* box = line.box_template.root->template get_component<DeliveryBoxT<M>>();
    ASSERT_NE(box, nullptr) << line.game_object().name();
    SCOPED_TRACE(box->product_name);
    const int product = product_index(M, box->product_name);
    ASSERT_GE(product, 0);
    const auto* record =
        price_record<M>(manager->price_records.at(static_cast<std::size_t>(product)));
    ASSERT_NE(record, nullptr);
    const int items = line.items_in_box();
    EXPECT_EQ(items, 12);
    const double at_market = items * static_cast<double>(record->market_price);
    EXPECT_GE(line.box_price, at_market * (1.0 - kMostDiscount) - 1e-3);
    EXPECT_LE(line.box_price, at_market * (1.0 - kLeastDiscount) + 1e-3);
  }
}

}  // namespace
}  // namespace sk::test
