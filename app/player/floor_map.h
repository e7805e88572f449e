#pragma once
// The floor as a walker sees it: the solid things that stand on it, and the way around them.
#include <vector>

#include <glm/vec2.hpp>

namespace sk {
class World;
class GameObject;
}  // namespace sk

namespace sk::player {

/// A rectangle of the floor (x, z) that a standing body cannot enter.
struct FloorBlock {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool contains(glm::vec2 p) const {
    return p.x > min.x && p.y > min.y && p.x < max.x && p.y < max.y;
  }
};

/// Built from the shown solid box colliders of the running scene that stand between the knees
/// and the chest and that the game does not move (no kinematic body): shelves, counters, bins,
/// the laptop, boxes on the floor. Each is widened by the walker's radius, so the walker's
/// centre may go anywhere outside them.
class FloorMap {
 public:
  static constexpr float kBodyRadius = 0.45f;
  static constexpr float kKneeHeight = 0.1f;
  static constexpr float kChestHeight = 1.6f;

  /// The map of the running scene, leaving out `walker`'s own colliders.
  static FloorMap of(World& world, const GameObject* walker);

  /// The corners to walk through from `from` to `to`, ending with `to`; a straight line when
  /// nothing is in the way. A start or end inside a block leaves that block by the straightest
  /// way.
  std::vector<glm::vec2> route(glm::vec2 from, glm::vec2 to) const;
  /// Whether nothing blocks the straight walk between `a` and `b`; `ignore` blocks (given by
  /// index) do not count.
  bool clear(glm::vec2 a, glm::vec2 b, int ignore_a = -1, int ignore_b = -1) const;
  /// Whether `p` is outside every block.
  bool free(glm::vec2 p) const;

  const std::vector<FloorBlock>& blocks() const { return blocks_; }
  void add(FloorBlock block) { blocks_.push_back(block); }

 private:
  int block_at(glm::vec2 p) const;
  std::vector<FloorBlock> blocks_;
};

}  // namespace sk::player
