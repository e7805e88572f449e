#pragma once
// One product's line in the order store: what its box holds and costs, and how many of its
// boxes are in the cart.
#include <string>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class DeliveryBoxT;

template <Mode M>
class CartLineT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCartLine" : "ElectronicsCartLine";
  static constexpr Mode kMode = M;
  /// Boxes one line takes; the electronics guide's first order takes one.
  static constexpr int kMaxBoxes = 2;
  static constexpr int kMaxBoxesElecGuide = 1;

  Ref<Text> boxes_text;       // boxes on the line
  float box_price = 0.0f;     // dollars per box
  int boxes = 0;              // 0 to 2
  Prefab box_template;        // the delivered box of this product
  Ref<Text> contents_text;    // "12 x apple"
  Ref<Text> box_price_text;   // "$ 12.00 a box"
  Ref<Text> unit_price_text;  // "$ 1.00 each"
  std::string item_name;      // one item as the line names it; the box's product when empty

  /// The first box of this product; nothing when the line already has boxes.
  void add_to_cart();
  /// One more box, up to the line's limit.
  void add_box();
  /// One box fewer; nothing when the line is empty.
  void remove_box();
  /// Empties the line (after a purchase or a delivery); the order list is the store's.
  void clear_line();

  /// Items in one box of this line, as its template holds them.
  int items_in_box() const;

  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  const DeliveryBoxT<M>* box() const;
  void show_offer();
  void show_count();
  int limit() const;
};
extern template class CartLineT<Mode::grocery>;
extern template class CartLineT<Mode::electronics>;

}  // namespace sk
