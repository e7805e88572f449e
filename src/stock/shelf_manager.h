#pragma once
// A shelf: up to `totalsave_cap` items of one product at fixed slots, a price label, and the
// two stored keys that rebuild it at the next start.
#include <string>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class DeliveryBoxT;

/// The player fills a shelf one item at a time from the carried box and can take items back;
/// customers take items from the top. While the mode's guide runs the shelf works in memory
/// only: it stores nothing and never calls customers. Once the guide is over every change of
/// its count or product is written at once (`PlayerPref_Name`, `Product_Name`), and the shelf
/// tells the customer spawner, 8 seconds after stock meets an open shop, that there is
/// something to sell.
///
/// Invariants: `Storeitem_shelf` holds `saveobjects` items, item k at slot k, all children of
/// the shelf; a non-empty shelf holds only `Shelfitem_name`.
template <Mode M>
class ShelfManagerT : public Component {
 public:
  static constexpr const char* kTypeName = M == Mode::grocery ? "ShelfManager" : "ShelfManagerElec";
  /// Delay between stock meeting an open shop and the customer call.
  static constexpr float kCustomerCallDelay = 8.0f;
  /// Object layers of an item on a shelf and of an item back in a box.
  static constexpr int kShelfItemLayer = 0;
  static constexpr int kBoxItemLayer = 6;

  // Scene data.
  std::vector<ObjectRef> Vege_Positions;  // slot k: where item k sits; at least the capacity
  ObjectRef PriceTag;                     // the price label, shown while the shelf holds items
  Ref<WorldLabel> SellPrice_;             // shows the selling price
  int totalsave_cap = 12;                 // capacity
  int shelfno = 0;                        // 0 to 3, matching the tag "Shelf1" to "Shelf4"
  std::string PlayerPref_Name;            // name of the stored item-count key (int)
  std::string Product_Name;               // name of the stored product key (text)
  bool ransform = false;                  // while set the carried box's top item glides in

  // State.
  int saveobjects = 0;                     // items on the shelf
  std::string Shelfitem_name;              // the product on the shelf, or empty
  std::vector<ObjectRef> Storeitem_shelf;  // the items, in placement order
  Ref<DeliveryBoxT<M>> vegs_current;       // the box of the last place or put-back
  int values = 0;                          // 1 while the customer call has been started

  /// Places the carried box's top item on this shelf.
  void PlaceFruit();
  /// Puts the last placed item back into the carried box.
  void Backtobox();
  /// Shows the price label while the shelf holds items, hides it when empty.
  void checkstatics();
  /// Shows the product's selling price on the label.
  void updateprice();
  /// Starts the customer call when stock meets an open shop, cancels it when no stock is left.
  void checkcustomeOn();
  /// Ends the glide of `ransform`.
  void wait_off();

  void awake() override;
  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  Routine oncustomers();
  int capacity() const;
  void write_count();
  void write_product(const std::string& product);
};

using ShelfManager = ShelfManagerT<Mode::grocery>;
using ShelfManagerElec = ShelfManagerT<Mode::electronics>;

extern template class ShelfManagerT<Mode::grocery>;
extern template class ShelfManagerT<Mode::electronics>;

}  // namespace sk
