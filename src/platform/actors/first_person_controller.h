#pragma once
// The walking player: moves with the drive keys and looks round with the pointer axes.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/bodies/physics_scene.h"
#include "platform/runtime/component.h"

namespace sk {

/// Drives its object while the object is active (the game switches the player on and off by
/// activating it). Each frame, with the world's InputSystem (none: nothing happens): W/S and
/// A/D (or the arrows), held on the keyboard or an on-screen button, walk it forward, back and
/// sideways on the horizontal plane at `move_speed`; "Mouse X" turns it round the up axis and
/// "Mouse Y" tilts `head` (when set) between `min_pitch` and `max_pitch`, `look_sensitivity`
/// degrees per axis unit. The object is moved directly (kinematically), but solid colliders in
/// the way stop it, and so do the customers ("customer" trigger bodies): a sphere of
/// `collision_radius` (the object's capsule's radius when it has one) is swept along each step
/// through the physics, and what is left of a blocked step slides along the surface it met, so
/// the player glides along a wall rather than sticking to it. Floors and ceilings never block.
/// Without physics in the world, nothing blocks.
class FirstPersonController : public Component {
 public:
  static constexpr const char* kTypeName = "FirstPersonController";
  float move_speed = 4.0f;
  float look_sensitivity = 2.0f;
  /// The camera that tilts up and down; may be absent.
  ObjectRef head;
  float min_pitch = -80.0f;
  float max_pitch = 80.0f;
  /// 0: the radius of the object's CapsuleCollider, else 0.4.
  float collision_radius = 0.0f;
  bool collides = true;

  /// Degrees the head is tilted from its own placement; positive looks down.
  float pitch() const { return pitch_; }

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

  /// Where a walk of `move` from `from` ends once walls and customers have had their say.
  glm::vec3 collide_and_slide(glm::vec3 from, glm::vec3 move) const;

 private:
  glm::quat head_rest_{1.0f, 0.0f, 0.0f, 0.0f};
  float pitch_ = 0.0f;
  // What the walk's sweeps met, kept between frames so walking allocates nothing.
  mutable std::vector<PhysicsHit> hits_;
};

}  // namespace sk
