#include "platform/actors/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/actors/drive_keys.h"
#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"
#include "platform/input/input_system.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {
/// Moves `value` towards `target` by at most `step`.
float approach(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}
}  // namespace

float VehicleController::next_speed(float current, float throttle, float dt) const {
  float next = current;
  if (throttle == 0.0f)
    next = approach(current, 0.0f, drag * dt);
  else if (current * throttle < 0.0f)
    next = approach(current, 0.0f, braking * dt);  // braking first, then the other way
  else
    next = current + throttle * acceleration * dt;
  return std::clamp(next, -max_reverse_speed, std::max(-max_reverse_speed, max_speed));
}

void VehicleController::update() {
  const InputSystem* input = world().service<InputSystem>();
  if (input == nullptr) return;
  GameObject* body = car.id().null() ? &game_object() : car.get();
  if (body == nullptr) return;
  const float dt = world().delta_time();
  const glm::vec2 keys = drive_axes(*input);

  auto* rigid = body->get_component<Rigidbody>();
  const bool dynamic = rigid != nullptr && rigid->handle() && !rigid->is_kinematic();
  const glm::vec3 velocity = dynamic ? rigid->velocity() : glm::vec3(0.0f);
  // A dynamic car keeps the speed the world left it (a wall stops it).
  const float current = dynamic ? glm::dot(velocity, forward_of(body->rotation())) : speed_;
  speed_ = next_speed(current, keys.y, dt);

  const float grip = std::clamp(speed_ / kFullSteerSpeed, -1.0f, 1.0f);
  const float turn = keys.x * steer_speed * grip * dt;
  const glm::quat heading =
      glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * body->rotation();
  const glm::vec3 ahead = forward_of(heading);

  if (!dynamic) {
    body->set_position_and_rotation(body->position() + ahead * speed_ * dt, heading);
    return;
  }
  if (turn != 0.0f) {
    // Physics owns a dynamic body's placement: turn the body there, the object follows.
    PhysicsScene::of(world()).physics().set_body_pose(rigid->handle(),
                                                      Pose{body->position(), heading});
    body->set_rotation(heading);
  }
  // Driven along the ground; falling and climbing stay the world's.
  glm::vec3 drive(ahead.x, 0.0f, ahead.z);
  if (glm::length(drive) > 0.0f) drive = glm::normalize(drive) * speed_;
  drive.y = velocity.y;
  rigid->set_velocity(drive);
}

void VehicleController::visit(FieldVisitor& v) {
  v("car", car);
  v("max_speed", max_speed);
  v("max_reverse_speed", max_reverse_speed);
  v("acceleration", acceleration);
  v("braking", braking);
  v("drag", drag);
  v("steer_speed", steer_speed);
}

}  // namespace sk
