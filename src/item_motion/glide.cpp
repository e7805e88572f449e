/*
 * Straight-line stepping at constant speed, with no state kept between calls.
 */
#include "item_motion/glide.h"

#include <glm/geometric.hpp>

#include "platform/runtime/game_object.h"

namespace sk {

glm::vec3 glide_step(const glm::vec3& from, const glm::vec3& to, float dt) {
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  const float reach = kGlideSpeed * dt;
  // At dt 0.1 reach is 0.7, half of a 1.4 gap; the zero test guards the division when dt is
  // negative.
  if (distance <= reach || distance == 0.0f) return to;
  return from + delta * (reach / distance);
}

void glide_towards(GameObject& object, const GameObject& target, float dt) {
  object.set_position(glide_step(object.position(), target.position(), dt));
}

}  // namespace sk
