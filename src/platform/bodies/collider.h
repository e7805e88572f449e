#pragma once
// Colliders: the solid or trigger shape of an object, on its layer.
#include "platform/physics/collider_def.h"
#include "platform/physics/physics_handles.h"
#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"

namespace sk {

class Rigidbody;

/// Base of the three shapes. Enabled: in the physics world; disabled or on an inactive
/// object: out of it (a trigger it was in reports it leaving).
class Collider : public Component {
 public:
  bool is_trigger = false;
  glm::vec3 center{0.0f};

  ColliderHandle handle() const { return handle_; }
  /// Placement last handed to physics, to notice when the object moves.
  const Transform& pushed() const { return pushed_; }
  void set_pushed(const Transform& t) { pushed_ = t; }
  /// The rigid body this collider moves with (on its object or a parent, as found when it was
  /// enabled or last attached), or null when there is none or it is switched off.
  Rigidbody* body() const;
  /// Re-reads the rigid body after one appears or goes.
  void attach_to_body();

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void on_layer_changed() override;
  void visit(FieldVisitor& v) override;

 protected:
  virtual ColliderShape shape() const = 0;

 private:
  Rigidbody* find_body() const;

  ColliderHandle handle_;
  Transform pushed_;
  Ref<Rigidbody> body_;
};

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  glm::vec3 size{1.0f};
  void visit(FieldVisitor& v) override;

 protected:
  ColliderShape shape() const override;
};

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  float radius = 0.5f;
  void visit(FieldVisitor& v) override;

 protected:
  ColliderShape shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  float radius = 0.5f;
  float height = 2.0f;
  void visit(FieldVisitor& v) override;

 protected:
  ColliderShape shape() const override;
};

}  // namespace sk
