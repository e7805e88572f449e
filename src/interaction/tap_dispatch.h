#pragma once
// What a tap on the shop does: the first object the tap ray hits decides, by its tag.
#include <glm/vec2.hpp>

#include "core/mode.h"

namespace sk {

class Camera;
class World;

/// Casts a tap at `pixel` through `camera` (unlimited length, every layer but the ignore-ray
/// layer) and hands it on by the tag of what it hits. Counter items and payment props answer
/// at any time; shelves and boxes only while the view ray rests on something usable; the sign,
/// a price label, the counter and the laptop also only with empty hands, and end the tap. A tap
/// that none of these end disarms the price label under the view ray. A tap that hits nothing
/// does nothing at all. A tagged object without its component is a scene fault: logged, and
/// the tap ends there.
template <Mode M>
void dispatch_tap(World& world, const Camera& camera, glm::vec2 pixel);

extern template void dispatch_tap<Mode::grocery>(World&, const Camera&, glm::vec2);
extern template void dispatch_tap<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
