#pragma once
// A rigid body: its object falls, is pushed and thrown, or is moved by the game (kinematic).
#include <optional>

#include "platform/physics/physics_handles.h"
#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"

namespace sk {

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  float mass = 1.0f;
  bool useGravity = true;

  bool isKinematic() const { return isKinematic_; }
  /// Kinematic: moved by the game, never by forces. Switchable at any time.
  void set_kinematic(bool kinematic);
  glm::vec3 velocity() const;
  void set_velocity(glm::vec3 v);
  /// A force applied over the next physics step.
  void add_force(glm::vec3 force);

  BodyHandle handle() const { return handle_; }
  /// The kinematic placement last handed to physics, to skip pushing one that did not move;
  /// empty when the next one must go (the body was just made, or switched).
  const std::optional<Transform>& pushed() const { return pushed_; }
  void set_pushed(const Transform& t) { pushed_ = t; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void visit(FieldVisitor& v) override;

 private:
  bool isKinematic_ = false;
  BodyHandle handle_;
  std::optional<Transform> pushed_;
};

}  // namespace sk
