#pragma once
// An object that flies to a target along an arc each time it is enabled.
#include "core/mode.h"
#include "platform/motion/animation_curve.h"
#include "platform/runtime/component.h"

namespace sk {

/// Flies from where its object stands to where `end_target` stands when the object is enabled:
/// straight across in `duration` seconds, lifted by `height` times the curve's value (clamped
/// to 0..1) at each moment. The flight runs in the plane z = 0. Disabling the object stops it.
template <Mode M>
class CurvedFlightT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCurvedFlight" : "ElectronicsCurvedFlight";

  AnimationCurve curve;   // height profile, sampled over the flight from 0 to 1
  float duration = 1.0f;  // seconds
  float height = 3.0f;    // world units of lift at a curve value of 1
  ObjectRef end_target;

  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  Routine fly();
};
extern template class CurvedFlightT<Mode::grocery>;
extern template class CurvedFlightT<Mode::electronics>;

}  // namespace sk
