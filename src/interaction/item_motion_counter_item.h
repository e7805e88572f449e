#pragma once
// A product laid on the counter by a customer: scanned by a tap, it glides into the bag and
// is gone.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On every product item on the counter (tag "PurchaseFruit"). `itemprices` is the product's
/// price record asset; the scan bills its selling price.
template <Mode M>
class CounterItemT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "purchaseabel_item" : "purchaseabel_itemElec";
  /// How long the glide into the bag lasts; the item is destroyed at its end.
  static constexpr float kGlideSeconds = 1.0f;

  Prefab itemprices;        // the product's price record asset
  bool transform_ = false;  // gliding into the bag
  ObjectRef movepos;        // the bag

  /// The scan, done by the checkout counter.
  void PickUp_Item();
  /// Starts the glide to `saved`; the item is removed one second later, wherever it is. A
  /// gliding item is on the "Ignore Raycast" layer, so taps reach the items behind it.
  void movement(bool valuess, ObjectRef saved);
  /// End of the glide: the item is destroyed.
  void waiedd();

  void update() override;
  void visit(FieldVisitor& v) override;
};

using purchaseabel_item = CounterItemT<Mode::grocery>;
using purchaseabel_itemElec = CounterItemT<Mode::electronics>;

extern template class CounterItemT<Mode::grocery>;
extern template class CounterItemT<Mode::electronics>;

}  // namespace sk
