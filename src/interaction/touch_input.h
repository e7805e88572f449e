#pragma once
// The shop's touch input: the start of each touch becomes a tap cast into the shop through the
// ray camera.
#include <optional>
#include <type_traits>

#include "core/mode.h"
#include "interaction/touch_action_assets.h"
#include "platform/bodies/camera.h"
#include "platform/runtime/component.h"

namespace sk {

/// One per gameplay scene. Builds the mode's action wrapper when created, enables its asset
/// while the component is enabled and, once the scene starts, hands the start of every press
/// of the primary touch to the tap dispatch. `ray_camera` is the walking player's camera; the
/// counter station switches it to the counter camera and back. A wrapper that cannot be built
/// (a damaged asset file) is logged and the shop goes on without taps.
template <Mode M>
class TouchInputT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryTouchInput" : "ElectronicsTouchInput";
  static constexpr Mode kMode = M;
  using Actions =
      std::conditional_t<M == Mode::grocery, grocery_touch_actions, electronics_touch_actions>;

  Ref<Camera> ray_camera;  // taps are cast through it

  /// The tap dispatch for the press that just started, at the touch's current position.
  void start_touch(const InputAction::CallbackContext& context);
  /// The end of a touch does nothing.
  void end_touch(const InputAction::CallbackContext& context);

  /// The actions, or null when the asset could not be built.
  Actions* touch_controls() { return touch_actions ? &*touch_actions : nullptr; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  std::optional<Actions> touch_actions;
};
extern template class TouchInputT<Mode::grocery>;
extern template class TouchInputT<Mode::electronics>;

}  // namespace sk
