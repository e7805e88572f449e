#pragma once
// The price label of a shelf: a tap on it opens the price panel for the shelf's product.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On each shelf's price label (tag "setitemprice", a child of its shelf). The touch input arms
/// `open_price_panel` on the label under the view ray before passing the tap on, so only the label
/// the player looks at opens the panel.
template <Mode M>
class PriceLabelOpenerT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryPriceLabelOpener" : "ElectronicsPriceLabelOpener";

  bool open_price_panel = false;  // armed by the touch input

  /// Opens the price panel for this label's shelf when armed; does nothing otherwise.
  void interact();

  void visit(FieldVisitor& v) override;
};
extern template class PriceLabelOpenerT<Mode::grocery>;
extern template class PriceLabelOpenerT<Mode::electronics>;

}  // namespace sk
