#pragma once
// What a tap at a point of the screen would land on and do: the one answer the tap dispatch
// acts on and the crosshair's hint reads, so the two never disagree.
#include <glm/vec2.hpp>

#include "core/mode.h"
#include "interaction/tap_reach.h"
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

/// Casts through `camera` at `pixel` (unlimited length, every layer but the ignore-ray layer)
/// and says what a tap there does. An action the game holds back now is none: a shelf other
/// than the one the view ray selected, and, during the guide, the sign, the counter and the
/// laptop except at their own steps.
template <Mode M>
TapTarget tap_target(World& world, const Camera& camera, glm::vec2 pixel);

extern template TapTarget tap_target<Mode::grocery>(World&, const Camera&, glm::vec2);
extern template TapTarget tap_target<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
