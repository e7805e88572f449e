#pragma once
// A product laid on the counter by a customer: scanned by a tap, it glides into the bag and
// is gone.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On every product item on the counter (tag "PurchaseFruit"). `price_records` is the product's
/// price record asset; the scan bills its selling price.
template <Mode M>
class CounterItemT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCounterItem" : "ElectronicsCounterItem";
  /// How long the glide into the bag lasts; the item is destroyed at its end.
  static constexpr float kGlideSeconds = 1.0f;

  Prefab price_records;      // the product's price record asset
  bool destination = false;  // gliding into the bag
  ObjectRef glide;           // the bag

  /// The scan, done by the checkout counter.
  void dispatch_tap();
  /// Starts the glide to `saved`; the item is removed one second later, wherever it is. A
  /// gliding item is on the "Ignore Raycast" layer, so taps reach the items behind it.
  void glide_to(bool to_destination, ObjectRef saved);
  /// End of the glide: the item is destroyed.
  void stop_glide();

  void update() override;
  void visit(FieldVisitor& v) override;
};
extern template class CounterItemT<Mode::grocery>;
extern template class CounterItemT<Mode::electronics>;

}  // namespace sk
