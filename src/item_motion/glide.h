#pragma once
// The glide every product and note follows: straight at its target, at a fixed speed.
#include <glm/vec3.hpp>

namespace sk {

class GameObject;

/// World units per second of a glide.
inline constexpr float kGlideSpeed = 7.0f;

/// `from` moved towards `to` by at most `kGlideSpeed * dt`, landing exactly on `to` when
/// closer than that.
glm::vec3 glide_step(const glm::vec3& from, const glm::vec3& to, float dt);

/// Moves `object` one frame of `dt` seconds towards the position of `target`.
void glide_towards(GameObject& object, const GameObject& target, float dt);

}  // namespace sk
