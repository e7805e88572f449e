#pragma once
// What a tap on the shop does: the first object the tap ray hits decides, by its tag, when it
// is within reach.
#include <glm/vec2.hpp>

#include "core/mode.h"
#include "interaction/tap_target.h"

namespace sk {

class Camera;
class World;

/// Casts a tap at `pixel` through `camera` and acts on what it lands on (`tap_target`), when
/// that is within the reach of what it does: counter items and payment props answer at any
/// time; a shelf only while the view ray selects it; a box, the sign, a price label, the
/// counter and the laptop answer with empty hands, the last four ending the tap. A tap that
/// none of these end disarms the armed price label. A tap that hits nothing does nothing at
/// all. A tagged object without its component is a scene fault: logged, and the tap ends there.
/// Gives what the tap landed on, so the player can be told when it was beyond reach.
template <Mode M>
TapTarget dispatch_tap(World& world, const Camera& camera, glm::vec2 pixel);

extern template TapTarget dispatch_tap<Mode::grocery>(World&, const Camera&, glm::vec2);
extern template TapTarget dispatch_tap<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
