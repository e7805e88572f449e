#pragma once
// Turning a direction into an orientation, with the runtime's axes: +Z forward, +Y up, +X right.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sk {

/// The rotation that turns local +Z onto `forward` and keeps local +Y as close to `up` as it
/// can. A zero `forward` gives the identity; a `forward` parallel to `up` picks +Z (or +X) as
/// the helper up, so the result is always a unit quaternion.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

}  // namespace sk
