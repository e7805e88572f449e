/*
 * Edits the shared obstacle list and raises its revision each time, even when the boxes end up the
 * same.
 */
#include "platform/actors/nav_floor.h"

namespace sk {

void NavFloor::set_boxes(std::vector<FloorBox> boxes) {
  boxes_ = std::move(boxes);
  ++revision_;
}

void NavFloor::add_box(const FloorBox& box) {
  boxes_.push_back(box);
  ++revision_;
}

void NavFloor::clear() {
  boxes_.clear();
  ++revision_;
}

}  // namespace sk
