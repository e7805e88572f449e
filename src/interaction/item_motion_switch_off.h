#pragma once
// Hides an object a fixed time after its own object is enabled.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// Each enabling waits `time_` seconds of game time, then deactivates `offobject`. Disabling
/// the object drops the pending wait; the next enabling starts a fresh one.
template <Mode M>
class TimedSwitchOffT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "objectoff_time" : "objectoff_timeElec";

  ObjectRef offobject;
  float time_ = 0.0f;  // seconds

  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  Routine switch_off();
};

using objectoff_time = TimedSwitchOffT<Mode::grocery>;
using objectoff_timeElec = TimedSwitchOffT<Mode::electronics>;

extern template class TimedSwitchOffT<Mode::grocery>;
extern template class TimedSwitchOffT<Mode::electronics>;

}  // namespace sk
