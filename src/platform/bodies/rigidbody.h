#pragma once
// A rigid body: its object falls, is pushed and thrown, or is moved by the game (kinematic).
#include "platform/physics/physics_handles.h"
#include "platform/runtime/component.h"

namespace sk {

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  float mass = 1.0f;
  bool use_gravity = true;

  bool is_kinematic() const { return is_kinematic_; }
  /// Kinematic: moved by the game, never by forces. Switchable at any time.
  void set_kinematic(bool kinematic);
  glm::vec3 velocity() const;
  void set_velocity(glm::vec3 v);
  /// A force applied over the next physics step.
  void add_force(glm::vec3 force);

  BodyHandle handle() const { return handle_; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void visit(FieldVisitor& v) override;

 private:
  bool is_kinematic_ = false;
  BodyHandle handle_;
};

}  // namespace sk
