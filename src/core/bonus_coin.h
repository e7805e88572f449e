#pragma once
// The bonus coin: a dollar the scene hands out (the bonus panel's collect button).
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class BonusCoinT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "Events_Handler" : "Events_HandlerElec";
  static constexpr float kBonus = 1.0f;

  /// Adds one dollar to the stored cash and shows it; the level bar does not move.
  void cashupdate_bouns();

  void visit(FieldVisitor& v) override;
};

using Events_Handler = BonusCoinT<Mode::grocery>;
using Events_HandlerElec = BonusCoinT<Mode::electronics>;

extern template class BonusCoinT<Mode::grocery>;
extern template class BonusCoinT<Mode::electronics>;

}  // namespace sk
