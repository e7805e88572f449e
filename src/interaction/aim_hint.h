#pragma once
// The crosshair in the middle of the walking view and, over it, what a tap there would do.
#include <string_view>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class TouchInputT;
template <Mode M>
class PlayerRigT;

/// Beside the shop's touch input. Each frame it asks what a tap at the middle of the screen
/// would do with what the view ray met there (`tap_target_at`, as the tap dispatch does with
/// what its tap ray meets) and writes that over the crosshair: "Tap: set the price", "Too far"
/// when it is beyond reach, nothing when there is nothing to use. The crosshair shows while the
/// player walks the shop with nothing over the view; at the counter the player taps the counter
/// view anywhere, so neither shows there.
template <Mode M>
class AimHintT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryAimHint" : "ElectronicsAimHint";
  static constexpr Mode kMode = M;

  ObjectRef crosshair;                  // the mark in the middle of the screen
  Ref<Text> hint;                       // the words over it
  std::vector<ObjectRef> hidden_under;  // panels that take the view while they show

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

  /// A tap landed on something beyond its reach: the hint says "Too far" for a moment,
  /// wherever the crosshair points, so a tap that does nothing says why.
  void tell_tap_too_far();

 private:
  /// Whether the player walks the shop and looks at it, with no panel over it.
  bool aiming() const;
  /// The words for what the view ray meets now.
  std::string_view words() const;

  static constexpr double kTooFarSeconds = 1.5;
  double too_far_until_ = -1.0;
  // Found once, so a frame looks nothing up.
  Ref<TouchInputT<M>> touch_input_;
  Ref<PlayerRigT<M>> rig_;
};
extern template class AimHintT<Mode::grocery>;
extern template class AimHintT<Mode::electronics>;

}  // namespace sk
