#pragma once
// One product's line in the order store: how many of its boxes are in the cart.
#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class CartLineT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "productStore_Handler" : "productStore_HandlerElec";
  static constexpr Mode kMode = M;
  /// Boxes one line takes; the electronics guide's first order takes one.
  static constexpr int kMaxBoxes = 2;
  static constexpr int kMaxBoxesElecGuide = 1;

  Ref<Text> BuyProduct_Amounttxt;  // boxes on the line
  float costproduct = 0.0f;        // dollars per box
  int numberofProducts = 0;        // 0 to 2
  Prefab ProductPrefeb;            // the delivered box of this product

  /// The first box of this product; nothing when the line already has boxes.
  void Addto_chart();
  /// One more box, up to the line's limit.
  void AddProduct_();
  /// One box fewer; nothing when the line is empty.
  void RemoveProduct_();
  /// Empties the line (after a purchase or a delivery); the order list is the store's.
  void clearproduc();

  void visit(FieldVisitor& v) override;

 private:
  void show_count();
  int limit() const;
};

using productStore_Handler = CartLineT<Mode::grocery>;
using productStore_HandlerElec = CartLineT<Mode::electronics>;

extern template class CartLineT<Mode::grocery>;
extern template class CartLineT<Mode::electronics>;

}  // namespace sk
