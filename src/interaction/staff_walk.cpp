/*
 * Moves a staff body one frame at a time towards a spot. Each call first asks the staff floor for
 * a corner to go round; when there is one, that stride is the whole frame, otherwise the body goes
 * straight and may arrive. Nothing is kept here between calls, so the caller repeats the call each
 * frame until it returns true.
 */
#include "interaction/staff_walk.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "customers/customer_tags.h"
#include "interaction/staff_floor.h"
#include "platform/actors/animator.h"
#include "platform/motion/look_rotation.h"
#include "platform/runtime/game_object.h"

namespace sk {
namespace {
constexpr float kArrivedWithin = 0.05f;  // metres from where it walks to

glm::vec3 flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

/// One stride towards the next corner of the way round the furniture, when furniture stands
/// between the body and the spot `short_by` before `to`. Whether it strode.
bool stride_round_furniture(GameObject& body, glm::vec3 from, glm::vec3 to, float short_by,
                            float stride) {
  const glm::vec3 back = flat(from - to);
  const float apart = glm::length(back);
  // Aims at the stopping point on the line back from `to`: 5 m apart with `short_by` 1 gives `to`
  // plus a fifth of `back`. Within `short_by` the aim is `from`, which also avoids dividing by
  // zero when both are 0.
  const glm::vec3 aim = apart > short_by ? to + back * (short_by / apart) : from;
  const glm::vec3 corner = staff_floor(body.world()).next_corner(body.world(), from, aim);
  if (corner == aim) return false;
  const glm::vec3 way = flat(corner - from);
  const float length = glm::length(way);
  if (length <= 0.0f) return false;
  const glm::vec3 along = way / length;
  play_staff_state(body, customer_states::kWalk);
  body.set_position_and_rotation(from + along * std::min(stride, length), look_rotation(along));
  return true;
}
}  // namespace

void play_staff_state(GameObject& body, std::string_view state) {
  Animator* animator = body.get_component<Animator>();
  if (animator != nullptr && animator->current_state() != state) animator->play(state);
}

bool walk_towards(GameObject& body, glm::vec3 to, float short_by, std::optional<glm::quat> face,
                  float speed, float dt) {
  const glm::vec3 from = body.position();
  if (stride_round_furniture(body, from, to, short_by, speed * dt)) return false;
  glm::vec3 way = to - from;
  way.y = 0.0f;
  const float left = glm::length(way) - short_by;
  // Counts the coming stride as arrival, so the body does not overstep: at 1.5 m/s and 0.02 s it
  // stops from 0.08 m out.
  if (left <= kArrivedWithin + speed * dt) {
    const glm::vec3 along = glm::length(way) > 0.0f ? way / glm::length(way) : glm::vec3(0.0f);
    // A negative `left` means the body is already nearer than `short_by`; clamping to 0 keeps it
    // from stepping backwards.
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
