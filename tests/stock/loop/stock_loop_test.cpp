// A shop after its guide, from an order on the laptop to a priced shelf that survives a
// reload, through the operations the player's taps and the view ray call.
#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_record.h"
#include "stock/box_lids.h"
#include "stock/cart_line.h"
#include "stock/delivery_box.h"
#include "stock/delivery_timer.h"
#include "stock/laptop.h"
#include "stock/order_store.h"
#include "stock/price_label_opener.h"
#include "stock/price_panel.h"
#include "stock/shelf_manager.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class StockLoop : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Manager = GameplayManager<kMode>;
  using Shelf = ShelfManagerT<kMode>;
  using Box = DeliveryBoxT<kMode>;

  Manager& open() {
    game.open_gameplay(kMode);
    game.run(0.1);
    return *Manager::instance;
  }
  std::vector<Box*> boxes() {
    std::vector<Box*> found;
    for (const ObjectRef& o : game.world().find_all_with_tag("canPickUp"))
      if (Box* b = o->get_component<Box>()) found.push_back(b);
    return found;
  }
  Shelf& shelf(Manager& m, int i) { return *shelves_of(m)[static_cast<std::size_t>(i)]; }

  GameWorld game;
  const StoredKeys& keys = keys_for(kMode);
};

TYPED_TEST_SUITE(StockLoop, BothShops, ShopName);

TYPED_TEST(StockLoop, AnOrderArrivesFillsAShelfAtThePanelsPriceAndComesBackAfterAReload) {
  constexpr Mode M = TestFixture::kMode;
  finish_guide(this->game.store(), M);
  this->game.store().set_float(this->keys.cash, 500.0f);
  auto& m = this->open();

  // The laptop opens the store; two boxes of the first product go in the cart and are bought.
  m.look_at_usable();
  auto& store = *OrderStoreT<M>::instance;
  this->game.world().find("OrderStore/Laptop")->template get_component<LaptopT<M>>()->interact();
  ASSERT_TRUE(store.store_panel->active_self());
  auto& line = *store.cart_lines.at(0);
  line.add_box();
  line.add_box();
  const float price_of_two = 2 * line.box_price;
  store.buy();
  EXPECT_FLOAT_EQ(this->game.store().get_float(this->keys.cash), 500.0f - price_of_two);

  // The countdown runs its ten seconds, then both boxes stand at the delivery point.
  this->game.run(9.5);
  EXPECT_TRUE(this->boxes().empty());
  this->game.run(1.0);
  const auto delivered = this->boxes();
  ASSERT_EQ(delivered.size(), 2u);
  auto& box = *delivered[0];
  EXPECT_EQ(box.product_name, profile_of(M).products[0]);

  // The player sets the product's price on the shelf's label.
  auto& shelf = this->shelf(m, 0);
  m.look_at_price_label(shelf.price_label);
  auto* opener = shelf.price_label->template get_component<PriceLabelOpenerT<M>>();
  opener->arm();
  opener->interact();
  price_panel_of(m).show_price_of_product(0);
  ASSERT_TRUE(price_panel_of(m).panel->active_self());
  const float chosen = price_panel_of(m).price_slider->max_value();
  price_panel_of(m).price_slider->set_value(chosen);

  // Carrying the box to shelf 1, the player moves all twelve items onto it.
  m.hold_box(box.object());
  if constexpr (M == Mode::electronics) lids_of(m).open_box();
  m.look_at_shelf(shelf.object(), 0);
  for (int i = 0; i < 12; ++i) {
    shelf.place_item();
    this->game.run(0.05);
  }
  this->game.run(1.0);
  EXPECT_EQ(shelf.item_count, 12);
  EXPECT_EQ(shelf.price_text->text, format_price_label(chosen));
  EXPECT_EQ(this->game.store().get_int(shelf.count_key), 12);
  EXPECT_EQ(this->game.store().get_string(shelf.product_key), profile_of(M).products[0]);

  // A reload rebuilds the shelf from the store, at the price set in this run.
  auto& again = this->open();
  auto& rebuilt = this->shelf(again, 0);
  EXPECT_EQ(rebuilt.item_count, 12);
  EXPECT_EQ(rebuilt.items_on_shelf.size(), 12u);
  EXPECT_EQ(rebuilt.product_on_shelf, profile_of(M).products[0]);
  EXPECT_TRUE(rebuilt.price_label->active_self());
  EXPECT_EQ(rebuilt.price_text->text, format_price_label(chosen));
}

}  // namespace
}  // namespace sk::test
