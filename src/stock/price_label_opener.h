#pragma once
// The price label of a shelf: a tap on it opens the price panel for the shelf's product.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On each shelf's price label (tag "setitemprice", a child of its shelf). The touch input arms
/// the label under the view ray before passing the tap on, so only the label the player looks at
/// opens the panel.
template <Mode M>
class PriceLabelOpenerT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryPriceLabelOpener" : "ElectronicsPriceLabelOpener";

  /// Opens the price panel for this label's shelf when armed; does nothing otherwise.
  void interact();
  /// The tap about to be passed on is on this label; after it, the label is disarmed again.
  void arm() { open_price_panel_ = true; }
  void disarm() { open_price_panel_ = false; }
  bool is_armed() const { return open_price_panel_; }

  void visit(FieldVisitor& v) override;

 private:
  bool open_price_panel_ = false;
};
extern template class PriceLabelOpenerT<Mode::grocery>;
extern template class PriceLabelOpenerT<Mode::electronics>;

}  // namespace sk
