#pragma once
// A gameplay scene of one mode with its shelves, ready for a player who carries boxes.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "platform/runtime/world.h"
#include "stock/box_lids.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"
#include "stock/shelf_manager.h"

namespace sk::test {

template <class ModeConstant>
class ShopFloor : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Manager = GameplayManager<kMode>;
  using Shelf = ShelfManagerT<kMode>;
  using Box = DeliveryBoxT<kMode>;

  static std::string product(int index) {
    return std::string(profile_of(kMode).products[static_cast<std::size_t>(index)]);
  }
  const StoredKeys& keys() const { return keys_for(kMode); }

  /// Opens the mode's gameplay scene with the order store's shelf item templates, as the
  /// scene's order store holds them, and lets its boxes fill themselves.
  Manager& open(bool guide_over, bool shop_open = false) {
    if (guide_over) finish_guide(game().store(), kMode);
    game().open_gameplay(kMode);
    GameObject& store_object = world().create_object("OrderStore");
    auto& order_store = store_object.add_component<OrderStoreT<kMode>>();
    for (int i = 0; i < 3; ++i)
      order_store.shelf_item_templates.push_back(template_of(product(i) + "Item"));
    game().run(0.1);
    Manager& m = *Manager::instance;
    m.set_shop_open(shop_open);
    return m;
  }

  Prefab template_of(const std::string& name) {
    auto loaded = world().scenes().loader().load_template(name);
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? loaded.value() : Prefab{};
  }

  /// A delivered box of product `index` holding `items` items, filled and ready.
  Box& delivered_box(int index, int items = 12) {
    ObjectRef box = world().instantiate(template_of(product(index) + "Box"), {0, 0.5f, -1},
                                        glm::quat(1, 0, 0, 0));
    box->get_component<Box>()->top_item_index = items - 1;
    game().run(0.1);
    return *box->get_component<Box>();
  }
  /// The starter box the guide hands out.
  Box& starter_box() {
    const std::vector<ObjectRef> boxes = world().find_all_with_tag("canPickUp");
    EXPECT_EQ(boxes.size(), 1u);
    return *boxes.front()->get_component<Box>();
  }

  /// Picks up `box` as the carrying component does; an electronics box is opened too.
  void carry(Box& box) {
    Manager& m = manager();
    m.hold_box(box.object());
    if constexpr (kMode == Mode::electronics) lids_of(m).open_box();
  }
  /// Looks at shelf `index` with the box in hand, as the view ray selects it.
  Shelf& look_at(int index) {
    Manager& m = manager();
    m.look_at_shelf(shelf(index).object(), index);
    return shelf(index);
  }
  /// Places `times` items on shelf `index`; the number the shelf accepted.
  int place(int index, int times) {
    Shelf& s = look_at(index);
    const int before = s.item_count;
    for (int i = 0; i < times; ++i) s.place_item();
    return s.item_count - before;
  }

  Manager& manager() { return *Manager::instance; }
  Shelf& shelf(int index) { return *shelves_of(manager())[static_cast<std::size_t>(index)]; }
  World& world() { return game().world(); }
  Store& store() { return game().store(); }
  GameWorld& game() { return *game_; }
  /// Forgets everything, the stored keys included, as a fresh install of the game.
  void fresh_install() {
    game_.reset();
    game_ = std::make_unique<GameWorld>();
  }

 private:
  std::unique_ptr<GameWorld> game_ = std::make_unique<GameWorld>();
};

}  // namespace sk::test
