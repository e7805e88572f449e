/*
 * Moves an agent along a route of corners with limited speed and acceleration. `set_destination`
 * and `warp` only mark the route as pending; the next `step` has the router compute it, picks a
 * speed and lets `walk` carry the position along. `next_corner_` divides the corners passed from
 * those ahead, and both the remaining distance and the walking depend on it.
 */
#include "platform/motion/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/motion/look_rotation.h"
#include "platform/motion/setting_check.h"
#include "platform/services/log.h"

namespace sk {
namespace {
// Arrival tolerance for float rounding along the route.
constexpr float kArrivedSlack = 1e-4f;

bool is_finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

NavAgent::NavAgent(glm::vec3 position) : position_(position) {}

void NavAgent::warp(glm::vec3 position) {
  if (!is_finite(position)) {
    Log::warning("nav agent: warp to a point that is not finite refused");
    return;
  }
  position_ = position;
  velocity_ = glm::vec3(0.0f);
  current_speed_ = 0.0f;
  // The old route began somewhere else, so it is dropped.
  corners_.clear();
  next_corner_ = 0;
  if (has_destination_) path_pending_ = true;
}

void NavAgent::set_destination(glm::vec3 destination) {
  if (!is_finite(destination)) {
    Log::warning("nav agent: destination that is not finite refused");
    return;
  }
  destination_ = destination;
  has_destination_ = true;
  path_pending_ = true;
}

float NavAgent::remaining_distance() const {
  if (path_pending_) return std::numeric_limits<float>::infinity();
  if (next_corner_ >= corners_.size()) return 0.0f;
  // The way to the next corner plus the whole stretches after it: 3 to the corner, then 4 and 5,
  // gives 12.
  float left = glm::length(corners_[next_corner_] - position_);
  for (std::size_t i = next_corner_ + 1; i < corners_.size(); ++i)
    left += glm::length(corners_[i] - corners_[i - 1]);
  return left;
}

bool NavAgent::arrived() const {
  // Without a destination the remaining distance is 0, so that alone would read as arrival.
  return has_destination_ && !path_pending_ &&
         remaining_distance() <= stopping_distance_ + kArrivedSlack;
}

void NavAgent::set_stopped(bool stopped) {
  stopped_ = stopped;
  if (stopped_) {
    current_speed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
  }
}

void NavAgent::set_speed(float speed) {
  if (accept_non_negative(speed, "nav agent", "speed")) speed_ = speed;
}

void NavAgent::set_acceleration(float acceleration) {
  if (accept_non_negative(acceleration, "nav agent", "acceleration")) acceleration_ = acceleration;
}

void NavAgent::set_stopping_distance(float distance) {
  if (accept_non_negative(distance, "nav agent", "stopping distance"))
    stopping_distance_ = distance;
}

void NavAgent::set_radius(float radius) {
  // The router holds the radius as its clearance; a route already computed is not changed by it.
  if (accept_non_negative(radius, "nav agent", "radius")) router_.set_clearance(radius);
}

void NavAgent::set_obstacles(std::vector<FloorBox> boxes) {
  router_.set_obstacles(std::move(boxes));
}

void NavAgent::step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  if (path_pending_) {
    // Runs even while the agent is stopped, so the route is known before it is released.
    partial_ = !router_.find_route(position_, destination_, corners_);
    // corners_[0] is where the agent stands.
    next_corner_ = corners_.size() > 1 ? 1 : corners_.size();
    path_pending_ = false;
  }
  // Cleared first, so the early returns below report an agent at rest.
  velocity_ = glm::vec3(0.0f);
  if (stopped_ || next_corner_ >= corners_.size()) {
    current_speed_ = 0.0f;
    return;
  }
  const float room = remaining_distance() - stopping_distance_;
  if (room <= 0.0f) {
    current_speed_ = 0.0f;
    return;
  }
  // Brake so that speed reaches zero exactly at the stopping point.
  const float braking_limit = std::sqrt(2.0f * acceleration_ * room);
  current_speed_ = std::min({current_speed_ + acceleration_ * dt, speed_, braking_limit});
  const glm::vec3 before = position_;
  // Capped by the room left, so a long step cannot overshoot the stopping point.
  walk(std::min(current_speed_ * dt, room));
  // Measured from the actual displacement, so a step that rounds a corner reports less than the
  // walking speed.
  velocity_ = (position_ - before) / dt;
  const glm::vec3 heading(velocity_.x, 0.0f, velocity_.z);
  // Without horizontal movement there is no direction to face, and the last rotation stays.
  if (glm::length(heading) > 0.0f) rotation_ = look_rotation(heading);
}

void NavAgent::walk(float distance) {
  while (distance > 0.0f && next_corner_ < corners_.size()) {
    const glm::vec3 to_corner = corners_[next_corner_] - position_;
    const float gap = glm::length(to_corner);
    // Distance left over at a corner goes into the next stretch. Repeated corners, with a gap of
    // 0, are also taken here, so the division below never sees a zero gap.
    if (gap <= distance) {
      position_ = corners_[next_corner_];
      distance -= gap;
      ++next_corner_;
    } else {
      position_ += to_corner * (distance / gap);
      distance = 0.0f;
    }
  }
}

}  // namespace sk
