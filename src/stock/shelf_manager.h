#pragma once
// A shelf: up to `item_capacity` items of one product at fixed slots, a price label, and the
// two stored keys that rebuild it at the next start.
#include <string>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class DeliveryBoxT;
template <Mode M>
class GameplayManager;

/// The player fills a shelf one item at a time from the carried box and can take items back;
/// customers take items from the top. While the mode's guide runs the shelf works in memory
/// only: it stores nothing and never calls customers. Once the guide is over every change of
/// its count or product is written at once (`count_key`, `product_key`), and the shelf
/// tells the customer spawner, 8 seconds after stock meets an open shop, that there is
/// something to sell.
///
/// Invariants: `items_on_shelf` holds `item_count` items, item k at slot k, all children of
/// the shelf; a non-empty shelf holds only `product_on_shelf`.
template <Mode M>
class ShelfManagerT : public Component {
 public:
  static constexpr const char* kTypeName = M == Mode::grocery ? "GroceryShelf" : "ElectronicsShelf";
  /// Delay between stock meeting an open shop and the customer call.
  static constexpr float kCustomerCallDelay = 8.0f;
  /// Object layers of an item on a shelf and of an item back in a box.
  static constexpr int kShelfItemLayer = 0;
  static constexpr int kBoxItemLayer = 6;

  // Scene data.
  std::vector<ObjectRef> item_spots;  // slot k: where item k sits; at least the capacity
  ObjectRef price_label;              // the price label, shown while the shelf holds items
  Ref<WorldLabel> price_text;         // shows the selling price
  int item_capacity = 12;             // capacity
  int shelf_number = 0;               // 0 to 3, matching the tag "Shelf1" to "Shelf4"
  std::string count_key;              // name of the stored item-count key (int)
  std::string product_key;            // name of the stored product key (text)
  bool is_gliding_item_in = false;    // while set the carried box's top item glides in

  // State.
  int item_count = 0;                     // items on the shelf
  std::string product_on_shelf;           // the product on the shelf, or empty
  std::vector<ObjectRef> items_on_shelf;  // the items, in placement order
  Ref<DeliveryBoxT<M>> last_box;          // the box of the last place or put-back
  bool is_calling_customers = false;      // while the customer call has been started

  /// Places the carried box's top item on this shelf.
  void place_item();
  /// The same placement from `box` in a restocker's hands, under the same rules of the shelf:
  /// only after the guide, from an open box with items, onto a shelf with room that is empty
  /// or holds the box's product. Whether an item went onto the shelf.
  bool place_item_from(DeliveryBoxT<M>& box);
  /// Whether the shelf can take the top item of `box` now (room, items, an open lid); the
  /// product is checked apart.
  bool takes_from(const DeliveryBoxT<M>& box) const;
  /// Puts the last placed item back into the carried box.
  void give_back_to_box();
  /// Shows the price label while the shelf holds items, hides it when empty.
  void refresh_label();
  /// Shows the product's selling price on the label.
  void update_price_label();
  /// Starts the customer call when stock meets an open shop, cancels it when no stock is left.
  void call_customers_when_stocked();
  /// Ends the glide of `is_gliding_item_in`.
  void unlock_after_glide();

  void awake() override;
  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  Routine customers_called();
  int capacity() const;
  /// The box emptied or the shelf filled by a placement: the guide or the objective moves on.
  void move_on_from_filling(GameplayManager<M>& manager, const DeliveryBoxT<M>& box);
  bool take_top_item(GameplayManager<M>& manager, DeliveryBoxT<M>& box);
  void write_count();
  void write_product(const std::string& product);
};
extern template class ShelfManagerT<Mode::grocery>;
extern template class ShelfManagerT<Mode::electronics>;

template <Mode M>
class GameplayManager;
/// The shelves of the manager's registry, in shelf order; an entry that is not a shelf stays
/// in its place as a null reference.
template <Mode M>
std::vector<Ref<ShelfManagerT<M>>> shelves_of(const GameplayManager<M>& manager) {
  std::vector<Ref<ShelfManagerT<M>>> found;
  found.reserve(manager.shelves.size());
  for (const ObjectRef& shelf : manager.shelves) {
    GameObject* o = shelf.get();
    found.emplace_back(o != nullptr ? o->template get_component<ShelfManagerT<M>>() : nullptr);
  }
  return found;
}

}  // namespace sk
