#pragma once
// What a tap at a point of the screen would land on and do: the one answer the tap dispatch
// acts on and the crosshair's hint reads, so the two never disagree.
#include <glm/vec2.hpp>
#include <optional>
#include "core/mode.h"
#include "interaction/tap_reach.h"

#include <glm/vec3.hpp>

#include "platform/bodies/physics_scene.h"
#include "platform/runtime/handle.h"

namespace sk {

class Camera;
class World;

struct TapTarget {
  TapAction action = TapAction::none;
  ObjectRef collider;     // the object of the collider hit: its component answers the tap
  ObjectRef owner;        // its rigid body's object, else the same
  float distance = 0.0f;  // from the eye to where the tap lands
  bool in_reach = false;  // within the reach of `action`

  bool hit() const { return static_cast<bool>(collider) && static_cast<bool>(owner); }
};

/// Casts through `camera` at `pixel` (unlimited length, every layer but the ignore-ray layer,
/// past the box in hand) and says what a tap there does (`tap_target_at`).
template <Mode M>
TapTarget tap_target(World& world, const Camera& camera, glm::vec2 pixel);

/// What a tap that lands on `hit`, seen from `eye`, does; `hands_reach` is the player's own
/// reach. An action the game holds back now is none: a shelf other than the one the view ray
/// selected, and, during the guide, the sign, the counter and the laptop except at their own
/// steps.
template <Mode M>
TapTarget tap_target_at(const std::optional<PhysicsHit>& hit, glm::vec3 eye, float hands_reach);

extern template TapTarget tap_target<Mode::grocery>(World&, const Camera&, glm::vec2);
extern template TapTarget tap_target<Mode::electronics>(World&, const Camera&, glm::vec2);
extern template TapTarget tap_target_at<Mode::grocery>(const std::optional<PhysicsHit>&, glm::vec3,
                                                       float);
extern template TapTarget tap_target_at<Mode::electronics>(const std::optional<PhysicsHit>&,
                                                           glm::vec3, float);

}  // namespace sk
