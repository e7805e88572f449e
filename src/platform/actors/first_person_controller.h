#pragma once
// The walking player: moves with the drive keys and looks round with the pointer axes.
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/component.h"

namespace sk {

/// Drives its object while the object is active (the game switches the player on and off by
/// activating it). Each frame, with the world's InputSystem (none: nothing happens): W/S and
/// A/D (or the arrows), held on the keyboard or an on-screen button, walk it forward, back and
/// sideways on the horizontal plane at `moveSpeed`; "Mouse X" turns it round the up axis and
/// "Mouse Y" tilts `head` (when set) between `minPitch` and `maxPitch`, `lookSensitivity`
/// degrees per axis unit. The object is moved directly (kinematically): walls do not stop it.
class FirstPersonController : public Component {
 public:
  static constexpr const char* kTypeName = "FirstPersonController";
  float moveSpeed = 4.0f;
  float lookSensitivity = 2.0f;
  /// The camera that tilts up and down; may be absent.
  ObjectRef head;
  float minPitch = -80.0f;
  float maxPitch = 80.0f;

  /// Degrees the head is tilted from its own placement; positive looks down.
  float pitch() const { return pitch_; }

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  glm::quat head_rest_{1.0f, 0.0f, 0.0f, 0.0f};
  float pitch_ = 0.0f;
};

}  // namespace sk
