/*
 * Casts a ray each frame from a pivot above the parent to the camera's resting place and puts the
 * camera at the fraction of that line left free. The fraction is always taken from the rest
 * position recorded in `awake`, so the camera moves back out once the way is clear.
 */
#include "platform/actors/chase_camera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

const GameObject* root_of(const GameObject& object) {
  const GameObject* o = &object;
  while (const GameObject* up = o->parent().get()) o = up;
  return o;
}

}  // namespace

void ChaseCamera::awake() {
  rest_ = game_object().local_position();
}

void ChaseCamera::update() {
  const GameObject* parent = game_object().parent().get();
  if (parent == nullptr) return;
  const Transform pose = parent->world_transform();
  const glm::vec3 pivot_local(0.0f, pivot_height, 0.0f);
  const glm::vec3 pivot = pose.position + pose.rotation * pivot_local;
  const glm::vec3 wanted = pose.position + pose.rotation * rest_;
  const glm::vec3 along = wanted - pivot;
  const float length = glm::length(along);
  float reach = 1.0f;
  if (length > 1e-4f) {
    // The nearest solid thing between the car and where the camera would be, not the car.
    const GameObject* car = root_of(game_object());
    PhysicsScene::of(world()).raycast_all(pivot, along / length, length + margin,
                                          kDefaultRaycastMask, hits_);
    for (const PhysicsHit& hit : hits_) {
      const GameObject* hit_object = hit.collider.get();
      // Whatever shares the camera's topmost parent counts as the car and is passed over.
      if (hit.trigger || hit_object == nullptr || root_of(*hit_object) == car) continue;
      // With a length of 5 and a margin of 0.4, a hit at 3.4 gives 3.0 / 5 = 0.6; a hit nearer
      // than the margin gives 0, the pivot itself.
      reach = std::min(reach, std::max(0.0f, hit.distance - margin) / length);
    }
  }
  game_object().set_local_position(pivot_local + (rest_ - pivot_local) * reach);
}

}  // namespace sk
