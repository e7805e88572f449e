#pragma once
// A placement in the world: position and rotation, no scale.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sk {

/// Leave `rotation` out for no rotation: `Pose{{x, y, z}}`. Beware that `glm::quat{}` is all
/// zeros, not the identity, and is refused as a rotation.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w, x, y, z)

  bool operator==(const Pose&) const = default;
};

}  // namespace sk
