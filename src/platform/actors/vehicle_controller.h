#pragma once
// The drivable car: throttle and steering from the drive keys.
#include "platform/runtime/component.h"

namespace sk {

/// Drives `car` (its own object when unset) while the controller's object is active (the
/// game switches the car's rig on and off by activating it). With the world's InputSystem
/// (none: nothing happens), W/S (or up/down, keyboard or on-screen) are throttle and reverse,
/// A/D (or left/right) steer; the car turns only while it rolls, the other way in reverse.
/// Speed builds up by `acceleration`, drops by `braking` against the throttle and by `drag`
/// when coasting, within `max_reverse_speed` back and `max_speed` ahead.
///
/// When the car carries a dynamic Rigidbody, the car is driven through it: its velocity along
/// the car's heading is set (the fall keeps its own), and its heading turned, so walls stop it.
/// Without one, or with a kinematic one (the game parks the car that way), the object is moved
/// directly.
class VehicleController : public Component {
 public:
  static constexpr const char* kTypeName = "VehicleController";
  ObjectRef car;
  float max_speed = 12.0f;
  float max_reverse_speed = 4.0f;
  float acceleration = 6.0f;
  float braking = 12.0f;
  float drag = 2.0f;
  /// Degrees per second at full lock, reached from `kFullSteerSpeed` up.
  float steer_speed = 90.0f;
  static constexpr float kFullSteerSpeed = 2.0f;

  /// Signed speed along the car's heading, world units per second.
  float speed() const { return speed_; }

  void on_disable() override { speed_ = 0.0f; }
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  float next_speed(float current, float throttle, float dt) const;

  float speed_ = 0.0f;
};

}  // namespace sk
