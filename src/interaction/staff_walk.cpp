#include "interaction/staff_walk.h"

#include <glm/geometric.hpp>

#include "customers/customer_tags.h"
#include "platform/actors/animator.h"
#include "platform/motion/look_rotation.h"
#include "platform/runtime/game_object.h"

namespace sk {
namespace {
constexpr float kArrivedWithin = 0.05f;  // metres from where it walks to
}  // namespace

void play_staff_state(GameObject& body, std::string_view state) {
  Animator* animator = body.get_component<Animator>();
  if (animator != nullptr && animator->current_state() != state) animator->play(state);
}

bool walk_towards(GameObject& body, glm::vec3 to, float short_by, std::optional<glm::quat> face,
                  float speed, float dt) {
  const glm::vec3 from = body.position();
  glm::vec3 way = to - from;
  way.y = 0.0f;
  const float left = glm::length(way) - short_by;
  if (left <= kArrivedWithin + speed * dt) {
    const glm::vec3 along = glm::length(way) > 0.0f ? way / glm::length(way) : glm::vec3(0.0f);
    const glm::vec3 stop{from.x + along.x * std::max(left, 0.0f), to.y,
                         from.z + along.z * std::max(left, 0.0f)};
    const glm::quat turned =
        face ? *face : (glm::length(way) > 0.0f ? look_rotation(along) : body.rotation());
    body.set_position_and_rotation(stop, turned);
    play_staff_state(body, customer_states::kIdle);
    return true;
  }
  play_staff_state(body, customer_states::kWalk);
  const glm::vec3 step = way / glm::length(way);
  body.set_position_and_rotation(from + step * (speed * dt), look_rotation(step));
  return false;
}

}  // namespace sk
