#include "interaction/staff_floor.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/bodies/collider.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {
constexpr float kStaffRadius = 0.35f;  // how far a body keeps from the furniture
// A box blocks the way when it stands between a body's shins and its head: the floor slab
// below and the ceiling above do not.
constexpr float kShinHeight = 0.2f;
constexpr float kHeadHeight = 1.7f;

float flat_distance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

/// The world-aligned box round a box collider, as its object is placed now.
FloorBox box_around(const BoxCollider& collider) {
  const Transform placed = collider.game_object().world_transform();
  const glm::mat3 turn = glm::mat3_cast(placed.rotation);
  const glm::vec3 middle = placed.position + placed.rotation * (collider.center * placed.scale);
  const glm::vec3 half = glm::abs(collider.size * placed.scale) * 0.5f;
  glm::vec3 reach{0.0f};
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * half[axis];
  return {middle - reach, middle + reach};
}

void gather(const GameObject& object, float floor_height, std::vector<FloorBox>& boxes) {
  if (!object.active_in_hierarchy()) return;
  const BoxCollider* collider = object.get_component<BoxCollider>();
  if (collider != nullptr && collider->enabled() && !collider->is_trigger &&
      collider->body() == nullptr) {
    const FloorBox box = box_around(*collider);
    if (box.min.y < floor_height + kHeadHeight && box.max.y > floor_height + kShinHeight)
      boxes.push_back(box);
  }
  for (const ObjectRef& child : object.children())
    if (const GameObject* c = child.get()) gather(*c, floor_height, boxes);
}
}  // namespace

void StaffFloor::read_furniture(World& world, float floor_height) {
  std::vector<FloorBox> boxes;
  for (const ObjectRef& root : world.roots(world.active_scene()))
    if (const GameObject* r = root.get()) gather(*r, floor_height, boxes);
  router_.set_obstacles(std::move(boxes));
  router_.set_clearance(kStaffRadius);
  read_for_ = world.active_scene();
  read_ = true;
}

glm::vec3 StaffFloor::next_corner(World& world, glm::vec3 from, glm::vec3 to) {
  if (!read_ || read_for_ != world.active_scene()) read_furniture(world, from.y);
  if (router_.obstacles().empty()) return to;
  const bool reached = router_.find_route(from, to, corners_);
  if (corners_.size() > 2) return corners_[1];
  // A spot no route reaches (a post tucked behind the counter): walk up as near as the
  // furniture lets, then the last stretch straight.
  if (!reached && corners_.size() == 2 && flat_distance(from, corners_[1]) > router_.cell_size())
    return corners_[1];
  return to;
}

StaffFloor& staff_floor(World& world) {
  if (StaffFloor* floor = world.service<StaffFloor>()) return *floor;
  return world.set_service(std::make_unique<StaffFloor>());
}

}  // namespace sk
