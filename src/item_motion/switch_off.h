#pragma once
// Hides an object a fixed time after its own object is enabled.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// Each enabling waits `glide_seconds` seconds of game time, then deactivates `switch_off_after`.
/// Disabling the object drops the pending wait; the next enabling starts a fresh one.
template <Mode M>
class TimedSwitchOffT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryTimedSwitchOff" : "ElectronicsTimedSwitchOff";

  ObjectRef switch_off_after;
  float glide_seconds = 0.0f;  // seconds

  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  Routine switch_off();
};
extern template class TimedSwitchOffT<Mode::grocery>;
extern template class TimedSwitchOffT<Mode::electronics>;

}  // namespace sk
