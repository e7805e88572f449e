#pragma once
// A note or coin laid out as change: it glides from where it appears onto its tray spot.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On every note and coin template. Glides for 0.3 s from its creation towards the tray spot
/// the counter names for its kind, read each frame, so money laid out in quick succession
/// heads for the newest spot.
template <Mode M>
class MoneyMoverT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryMoneyMover" : "ElectronicsMoneyMover";
  static constexpr float kGlideSeconds = 0.3f;

  bool destination = false;  // gliding
  bool is_cash = false;      // set in the template: true for a note, false for a coin

  /// End of the glide.
  void stop_glide();

  void on_enable() override;
  void update() override;
  void visit(FieldVisitor& v) override;
};
extern template class MoneyMoverT<Mode::grocery>;
extern template class MoneyMoverT<Mode::electronics>;

}  // namespace sk
