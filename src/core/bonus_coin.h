#pragma once
// The bonus coin: a dollar the scene hands out (the bonus panel's collect button).
#include "core/mode.h"
#include "core/money.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class BonusCoinT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryBonusCoin" : "ElectronicsBonusCoin";
  static constexpr Cents kBonus = 100;  // one dollar

  /// Adds one dollar to the stored cash and shows it; the level bar does not move.
  void add_bonus_coin();

  void visit(FieldVisitor& v) override;
};
extern template class BonusCoinT<Mode::grocery>;
extern template class BonusCoinT<Mode::electronics>;

}  // namespace sk
