#pragma once
// The price label of a shelf: a tap on it opens the price panel for the shelf's product.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On each shelf's price label (tag "setitemprice", a child of its shelf). The touch input arms
/// `intract_` on the label under the view ray before passing the tap on, so only the label the
/// player looks at opens the panel.
template <Mode M>
class PriceLabelOpenerT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "ItemPrice_Handler" : "ItemPrice_HandlerElec";

  bool intract_ = false;  // armed by the touch input

  /// Opens the price panel for this label's shelf when armed; does nothing otherwise.
  void IntractWith_();

  void visit(FieldVisitor& v) override;
};

using ItemPrice_Handler = PriceLabelOpenerT<Mode::grocery>;
using ItemPrice_HandlerElec = PriceLabelOpenerT<Mode::electronics>;

extern template class PriceLabelOpenerT<Mode::grocery>;
extern template class PriceLabelOpenerT<Mode::electronics>;

}  // namespace sk
