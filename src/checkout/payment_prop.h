#pragma once
// The cash or the card a customer holds out once every item is scanned.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On each of a customer's payment props (tag "cashreceive").
template <Mode M>
class PaymentPropT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryPaymentProp" : "ElectronicsPaymentProp";

  bool pays_cash = false;  // true: cash; false: a card

  /// The player taps the prop: opens the cash panel or the card terminal of the counter and
  /// puts the prop away.
  void dispatch_tap();

  void visit(FieldVisitor& v) override;
};
extern template class PaymentPropT<Mode::grocery>;
extern template class PaymentPropT<Mode::electronics>;

}  // namespace sk
