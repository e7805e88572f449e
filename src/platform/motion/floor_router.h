#pragma once
// Routes on a flat shop floor around box-shaped obstacles (shelves, counters).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk {

/// An axis-aligned box standing on the floor. Heights are ignored: every box blocks the floor
/// under it, whatever its height.
struct FloorBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

/// Finds routes across the floor (the x-z plane) that keep `clearance` away from every box.
/// When the straight line is clear the route is that line; otherwise an A* search on a square
/// grid finds a way round, and the grid route is pulled straight wherever the line of sight
/// allows. The grid covers the start, the goal and the boxes with a margin, at `cell_size`
/// (coarser when that would exceed a fixed cell budget). Scratch buffers are kept between
/// calls, so routing again allocates nothing once they have grown.
class FloorRouter {
 public:
  /// Replaces the obstacles. Boxes with a min above their max on an axis are swapped back.
  void set_obstacles(std::vector<FloorBox> boxes);
  const std::vector<FloorBox>& obstacles() const { return boxes_; }

  /// How far a route keeps from every box: the walker's radius. Default 0.5.
  void set_clearance(float clearance);
  float clearance() const { return clearance_; }

  /// Grid spacing of the search. Default 0.25.
  void set_cell_size(float cell_size);
  float cell_size() const { return cell_size_; }

  /// Fills `corners` with the route from `start` to `goal`, all at the start's height, first
  /// corner `start`. Returns true when the route reaches `goal`; false when the goal cannot be
  /// reached (inside an obstacle or walled in), in which case the route ends at the reachable
  /// point nearest to it.
  bool find_route(glm::vec3 start, glm::vec3 goal, std::vector<glm::vec3>& corners);

 private:
  struct Grid {
    glm::vec2 origin{0.0f};
    float cell = 1.0f;
    int columns = 0;
    int rows = 0;
  };

  bool line_is_clear(glm::vec2 from, glm::vec2 to) const;
  void build_grid(glm::vec2 start, glm::vec2 goal);
  int cell_of(glm::vec2 point) const;
  glm::vec2 centre_of(int cell) const;
  float estimate(int from, int to) const;
  /// A* from `start_cell`; returns the goal cell when reached, else the cell nearest to it.
  int search(int start_cell, int goal_cell);
  void pull_straight(std::vector<glm::vec2>& points) const;

  std::vector<FloorBox> boxes_;
  float clearance_ = 0.5f;
  float cell_size_ = 0.25f;

  Grid grid_;
  std::vector<std::uint8_t> blocked_;
  std::vector<std::uint8_t> closed_;
  std::vector<float> cost_;
  std::vector<int> parent_;
  std::vector<std::pair<float, int>> open_;
  std::vector<glm::vec2> points_;
};

}  // namespace sk
