/*
 * Finds walking routes on the x-z plane round boxes grown by the clearance. `find_route` tries the
 * straight line first; failing that, `build_grid` marks the blocked cells, `search` runs A* over
 * them, and the parent links it leaves are read back into points that `pull_straight` thins out.
 * The grid and the search arrays are members shared by these steps, so `build_grid` has to run
 * before anything that turns points into cells or back. For the same reason one router cannot
 * serve two `find_route` calls at the same time.
 */
#include "platform/motion/floor_router.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/motion/setting_check.h"

namespace sk {
namespace {
// Enough for a 64 x 64 unit shop at the default spacing; larger floors get coarser cells.
constexpr int kMaxCells = 256 * 256;
// Free cells around the covered area leave room to pass behind a box that lies at its edge.
constexpr int kMarginCells = 2;
// Grazing a box's edge does not count as entering it, so routes may run along the edge.
constexpr float kGraze = 1e-4f;
constexpr float kDiagonal = 1.41421356f;

// The second component of a floor point is the world's z, so grid rows run along z.
glm::vec2 floor_of(glm::vec3 point) {
  return {point.x, point.z};
}

struct Rect {
  glm::vec2 min;
  glm::vec2 max;
  bool contains(glm::vec2 p) const {
    // Strict comparisons: a point exactly on the edge is outside.
    return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
  }
};

Rect inflated(const FloorBox& box, float by) {
  return {floor_of(box.min) - glm::vec2(by), floor_of(box.max) + glm::vec2(by)};
}

// Slab test: does the segment pass through the rectangle's interior?
bool segment_enters(glm::vec2 from, glm::vec2 to, const Rect& rect) {
  const glm::vec2 d = to - from;
  // The share of the segment, from 0 to 1, that lies within the slabs seen so far. From (0, 0) to
  // (10, 0) against x 4..6 and y -1..1, the x axis narrows it to 0.4..0.6 and the y axis leaves it
  // there, so the segment enters.
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this slab, where dividing would give infinity or NaN: the segment is either
    // outside it all along or not limited by it.
    if (std::abs(d[axis]) < 1e-9f) {
      if (from[axis] <= rect.min[axis] || from[axis] >= rect.max[axis]) return false;
      continue;
    }
    float t1 = (rect.min[axis] - from[axis]) / d[axis];
    float t2 = (rect.max[axis] - from[axis]) / d[axis];
    // A segment running towards smaller coordinates meets the max side first.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter >= leave) return false;
  }
  return true;
}
}  // namespace

void FloorRouter::set_obstacles(std::vector<FloorBox> boxes) {
  for (FloorBox& box : boxes) {
    // Sorted per axis, since the rectangle tests rely on min not exceeding max.
    const glm::vec3 low = glm::min(box.min, box.max), high = glm::max(box.min, box.max);
    box = {low, high};
  }
  boxes_ = std::move(boxes);
}

void FloorRouter::set_clearance(float clearance) {
  if (accept_non_negative(clearance, "floor router", "clearance")) clearance_ = clearance;
}

void FloorRouter::set_cell_size(float cell_size) {
  // Zero is turned down as well, because `build_grid` divides by the cell size.
  if (accept_non_negative(cell_size, "floor router", "cell size") && cell_size > 0.0f)
    cell_size_ = cell_size;
}

// The order of the ends matters: a box whose margin holds `from` is skipped, while one whose
// margin holds `to` blocks the line.
bool FloorRouter::line_is_clear(glm::vec2 from, glm::vec2 to) const {
  for (const FloorBox& box : boxes_) {
    const Rect rect = inflated(box, clearance_ - kGraze);
    // A walker already inside a box's margin may still walk out of it.
    if (rect.contains(from)) continue;
    if (segment_enters(from, to, rect)) return false;
  }
  return true;
}

bool FloorRouter::find_route(glm::vec3 start, glm::vec3 goal, std::vector<glm::vec3>& corners) {
  corners.clear();
  const glm::vec2 from = floor_of(start), to = floor_of(goal);
  const auto lift = [&](glm::vec2 p) { return glm::vec3(p.x, start.y, p.y); };
  corners.push_back(start);
  // The goal needs its own test: when start and goal lie in the same box's margin, `line_is_clear`
  // skips that box and would let the goal through.
  bool goal_free = true;
  for (const FloorBox& box : boxes_)
    if (inflated(box, clearance_ - kGraze).contains(to)) goal_free = false;
  if (goal_free && line_is_clear(from, to)) {
    corners.push_back(lift(to));
    return true;
  }

  build_grid(from, to);
  const int start_cell = cell_of(from), goal_cell = cell_of(to);
  // A free goal whose cell centre falls in a margin is still a place to walk to.
  if (goal_free) blocked_[static_cast<std::size_t>(goal_cell)] = 0;
  const int end_cell = search(start_cell, goal_cell);
  // A goal inside a margin is never walked onto; its free cell is as near as the route gets.
  const bool reached = goal_free && end_cell == goal_cell;

  points_.clear();
  // Parent links lead from the end back to the start, so the points are gathered backwards and
  // reversed below. The start cell is left out because the walker's real position takes its place.
  for (int cell = end_cell; cell != start_cell; cell = parent_[static_cast<std::size_t>(cell)])
    points_.push_back(centre_of(cell));
  points_.push_back(from);
  std::reverse(points_.begin(), points_.end());
  if (reached) {
    // The goal replaces its cell's centre, unless that cell is where the walker stands.
    if (points_.size() == 1) {
      points_.push_back(to);
    } else {
      points_.back() = to;
    }
  } else if (points_.size() == 1) {
    // Walled in where it stands: the route is the spot itself.
    points_.push_back(from);
  }
  pull_straight(points_);
  // Point 0 is the start, which is already in `corners`. Both branches above leave at least two
  // points, so a route has two corners or more.
  for (std::size_t i = 1; i < points_.size(); ++i) corners.push_back(lift(points_[i]));
  return reached;
}

void FloorRouter::build_grid(glm::vec2 start, glm::vec2 goal) {
  glm::vec2 low = glm::min(start, goal), high = glm::max(start, goal);
  for (const FloorBox& box : boxes_) {
    const Rect rect = inflated(box, clearance_);
    low = glm::min(low, rect.min);
    high = glm::max(high, rect.max);
  }
  float cell = cell_size_;
  const glm::vec2 extent = high - low;
  // Counted in floating point, so a huge floor cannot overflow an integer before the cells are
  // made coarser.
  const float wanted = ((extent.x / cell) + 2.0f * kMarginCells + 1.0f) *
                       ((extent.y / cell) + 2.0f * kMarginCells + 1.0f);
  // The cell count falls with the square of the spacing, hence the root. A floor wanting 262144
  // cells, four times the budget, goes from 0.25 to 0.505; the extra 1% allows for rounding up.
  if (wanted > static_cast<float>(kMaxCells)) cell *= std::sqrt(wanted / kMaxCells) * 1.01f;

  grid_.cell = cell;
  grid_.origin = low - glm::vec2(static_cast<float>(kMarginCells) * cell);
  // The extra 1 gives the far edge a cell of its own. An extent of 10 at 0.25 makes 40 + 4 + 1 =
  // 45 columns; the far edge falls in column 42, with two more beyond it.
  grid_.columns = static_cast<int>(std::ceil(extent.x / cell)) + 2 * kMarginCells + 1;
  grid_.rows = static_cast<int>(std::ceil(extent.y / cell)) + 2 * kMarginCells + 1;
  const auto count = static_cast<std::size_t>(grid_.columns) * static_cast<std::size_t>(grid_.rows);

  blocked_.assign(count, 0);
  for (const FloorBox& box : boxes_) {
    const Rect rect = inflated(box, clearance_);
    const int c0 = std::max(0, static_cast<int>(std::floor((rect.min.x - grid_.origin.x) / cell)));
    const int r0 = std::max(0, static_cast<int>(std::floor((rect.min.y - grid_.origin.y) / cell)));
    const int c1 = std::min(grid_.columns - 1,
                            static_cast<int>(std::floor((rect.max.x - grid_.origin.x) / cell)));
    const int r1 = std::min(grid_.rows - 1,
                            static_cast<int>(std::floor((rect.max.y - grid_.origin.y) / cell)));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const int index = r * grid_.columns + c;
        // The centre decides, because the search moves from centre to centre.
        if (rect.contains(centre_of(index))) blocked_[static_cast<std::size_t>(index)] = 1;
      }
  }
}

int FloorRouter::cell_of(glm::vec2 point) const {
  // Clamping keeps the index within the grid's arrays even when rounding puts a point just
  // outside.
  const int c = std::clamp(static_cast<int>(std::floor((point.x - grid_.origin.x) / grid_.cell)), 0,
                           grid_.columns - 1);
  const int r = std::clamp(static_cast<int>(std::floor((point.y - grid_.origin.y) / grid_.cell)), 0,
                           grid_.rows - 1);
  return r * grid_.columns + c;
}

glm::vec2 FloorRouter::centre_of(int cell) const {
  const int c = cell % grid_.columns, r = cell / grid_.columns;
  return grid_.origin +
         glm::vec2(static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f) * grid_.cell;
}

float FloorRouter::estimate(int from, int to) const {
  // Octile distance: exact for a grid that moves in eight directions.
  const float dc = static_cast<float>(std::abs(from % grid_.columns - to % grid_.columns));
  const float dr = static_cast<float>(std::abs(from / grid_.columns - to / grid_.columns));
  // For cells 5 columns and 3 rows apart: 5 + 0.414 * 3 = 6.24 cells, or about 1.56 units at 0.25.
  return (std::max(dc, dr) + (kDiagonal - 1.0f) * std::min(dc, dr)) * grid_.cell;
}

int FloorRouter::search(int start_cell, int goal_cell) {
  const std::size_t count = blocked_.size();
  cost_.assign(count, std::numeric_limits<float>::infinity());
  parent_.assign(count, -1);
  closed_.assign(count, 0);
  open_.clear();
  // The walker may stand inside a margin; it must still be able to leave.
  blocked_[static_cast<std::size_t>(start_cell)] = 0;

  // The standard heap keeps the largest entry in front; this comparison turns it round so the
  // lowest cost plus estimate comes out first.
  const auto later = std::greater<>();
  cost_[static_cast<std::size_t>(start_cell)] = 0.0f;
  open_.emplace_back(estimate(start_cell, goal_cell), start_cell);
  int nearest = start_cell;
  float nearest_estimate = estimate(start_cell, goal_cell);

  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const int cell = open_.back().second;
    open_.pop_back();
    const auto at = static_cast<std::size_t>(cell);
    // A cell is pushed again when a cheaper way to it turns up, rather than updated in the heap;
    // the outdated entries are passed over here.
    if (closed_[at] != 0) continue;
    closed_[at] = 1;
    if (cell == goal_cell) return cell;
    const float left = estimate(cell, goal_cell);
    // Nearness is the estimate, which ignores boxes; on a tie the cell found first stays.
    if (left < nearest_estimate) {
      nearest_estimate = left;
      nearest = cell;
    }
    const int c = cell % grid_.columns, r = cell / grid_.columns;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (dr == 0 && dc == 0) continue;
        const int nc = c + dc, nr = r + dr;
        if (nc < 0 || nr < 0 || nc >= grid_.columns || nr >= grid_.rows) continue;
        const int next = nr * grid_.columns + nc;
        if (blocked_[static_cast<std::size_t>(next)] != 0) continue;
        // No cutting corners: a diagonal step needs both side cells free.
        if (dr != 0 && dc != 0 &&
            (blocked_[static_cast<std::size_t>(r * grid_.columns + nc)] != 0 ||
             blocked_[static_cast<std::size_t>(nr * grid_.columns + c)] != 0))
          continue;
        // Costs are in floor units, like the estimate, so the two can be added.
        const float step = (dr != 0 && dc != 0 ? kDiagonal : 1.0f) * grid_.cell;
        const float cost = cost_[at] + step;
        const auto to = static_cast<std::size_t>(next);
        if (cost < cost_[to]) {
          cost_[to] = cost;
          parent_[to] = cell;
          open_.emplace_back(cost + estimate(next, goal_cell), next);
          std::push_heap(open_.begin(), open_.end(), later);
        }
      }
  }
  // The heap ran empty, so the goal cell was out of reach and the reachable cells have all been
  // considered for `nearest`.
  return nearest;
}

void FloorRouter::pull_straight(std::vector<glm::vec2>& points) const {
  // Keep a corner only where the line of sight from the previous kept corner breaks.
  std::size_t kept = 0;
  std::size_t anchor = 0;
  while (anchor + 1 < points.size()) {
    std::size_t reach = anchor + 1;
    // Looks from the far end back, so the farthest visible point wins. If none is visible, the
    // next point is taken untested, which keeps the loop moving. With 3 the farthest seen from 0,
    // and 5 from 3, points 0..5 become 0, 3, 5.
    for (std::size_t j = points.size() - 1; j > anchor + 1; --j)
      if (line_is_clear(points[anchor], points[j])) {
        reach = j;
        break;
      }
    // Thinning in place works because `kept` never passes `reach`, so no point still to be read is
    // overwritten.
    points[++kept] = points[reach];
    anchor = reach;
  }
  points.resize(kept + 1);
}

}  // namespace sk
