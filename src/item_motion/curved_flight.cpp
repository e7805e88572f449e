/*
 * Moves an object along an arc, one step a frame, between two points read once when it is enabled,
 * so a target that moves later is not followed.
 */
#include "item_motion/curved_flight.h"

#include <algorithm>

#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void CurvedFlightT<M>::on_enable() {
  start_routine(fly(), "fly");
}

template <Mode M>
Routine CurvedFlightT<M>::fly() {
  const GameObject* target = end_target.get();
  if (target == nullptr) co_return;
  const glm::vec3 start = game_object().position();
  const glm::vec3 end = target->position();
  float elapsed = 0.0f;
  // A `duration` of 0 skips the loop, so nothing moves and `t` is not divided by zero.
  while (elapsed < duration) {
    elapsed += world().delta_time();
    const float t = elapsed / duration;
    // The curve is read at the unclamped moment; the last frame may pass the end of it.
    const float lift = height * std::clamp(curve.evaluate(t), 0.0f, 1.0f);
    // Keeps a late last frame from passing the target: 1.02 s into a 1 s flight gives 1, not 1.02.
    const float along = std::clamp(t, 0.0f, 1.0f);
    game_object().set_position(
        {start.x + (end.x - start.x) * along, start.y + (end.y - start.y) * along + lift, 0.0f});
    co_await next_frame();
  }
}

template <Mode M>
void CurvedFlightT<M>::visit(FieldVisitor& v) {
  v("curve", curve);
  v("duration", duration);
  v("height", height);
  v("end_target", end_target);
}

template class CurvedFlightT<Mode::grocery>;
template class CurvedFlightT<Mode::electronics>;

}  // namespace sk
