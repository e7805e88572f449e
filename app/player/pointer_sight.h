#pragma once
// The guide's pointer as the screen shows it: the drawn arrow (the marker look) where the camera
// puts it, or, when it is off the screen, the way the arrow at the screen's edge points.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk {
class Camera;
class World;
}  // namespace sk

namespace sk::player {

struct PointerSeen {
  /// Whether the arrow is on the screen; `pixel` is where, counted from the bottom left.
  bool on_screen = false;
  glm::vec2 pixel{0.0f};
  /// Off the screen: the unit direction, from the screen's middle, of the arrow at its edge.
  glm::vec2 way{0.0f};
  /// Where the arrow hangs in the picture, and the place it points down at.
  glm::vec3 arrow{0.0f};
  glm::vec3 points_at{0.0f};
};

/// The shown guide arrow nearest `camera`, as `camera` draws it; none when no arrow is shown.
/// The drive's route markers are left out: they are not the guide's.
std::optional<PointerSeen> see_pointer(World& world, const Camera& camera);

}  // namespace sk::player
