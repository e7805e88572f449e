#pragma once
// The shop floor's obstacles that navigation agents walk around, shared by every agent.
#include <cstdint>
#include <vector>

#include "platform/motion/floor_router.h"

namespace sk {

/// A world service (`world.service<NavFloor>()`) listing the boxes that block the floor
/// (shelves, counters). Agents read it each time they are given a destination; with no such
/// service, or no boxes, they walk straight.
class NavFloor {
 public:
  void set_boxes(std::vector<FloorBox> boxes);
  void add_box(const FloorBox& box);
  void clear();
  const std::vector<FloorBox>& boxes() const { return boxes_; }
  /// Rises with every change, so an agent copies the boxes only when they changed.
  std::uint64_t revision() const { return revision_; }

 private:
  std::vector<FloorBox> boxes_;
  std::uint64_t revision_ = 1;
};

}  // namespace sk
