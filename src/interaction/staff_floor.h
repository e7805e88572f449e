#pragma once
// The furniture a member of staff walks round: the solid boxes standing on the shop's floor.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/motion/floor_router.h"
#include "platform/runtime/game_object.h"

namespace sk {

class World;

/// A world service (`staff_floor(world)`) that routes the staff across the floor. The shelves,
/// the counter and the walls are read once per shop scene from their solid box colliders (no
/// falling or carried thing among them), then every stride asks for the way anew, so a walk
/// cut by a restart simply goes on from where the body stands.
class StaffFloor {
 public:
  /// Where to stride next on the way from `from` to `to`: the route's first corner while
  /// furniture stands between them, `to` itself once the way there is clear (or no way round is
  /// found, and the body walks the last stretch straight).
  glm::vec3 next_corner(World& world, glm::vec3 from, glm::vec3 to);

 private:
  void read_furniture(World& world, float floor_height);

  FloorRouter router_;
  std::vector<glm::vec3> corners_;
  SceneId read_for_ = 0;
  bool read_ = false;
};

/// The world's staff floor, made on first use.
StaffFloor& staff_floor(World& world);

}  // namespace sk
