#pragma once
// The laptop on the counter: a tap opens the order store.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class LaptopT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryLaptop" : "ElectronicsLaptop";
  static constexpr Mode kMode = M;

  /// The player tapped the laptop. During the guide it answers only at its step.
  void interact();

  void visit(FieldVisitor& v) override;
};
extern template class LaptopT<Mode::grocery>;
extern template class LaptopT<Mode::electronics>;

}  // namespace sk
