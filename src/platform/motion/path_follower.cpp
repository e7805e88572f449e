/*
 * Turns elapsed time into distance along a spline, then into a position, a rotation and a list of
 * events. A step moves a target distance forward, reports the waypoints it crosses, handles the
 * end of the path as often as it is reached, and only then samples the curve once through place.
 * next_waypoint_ is the cursor that stops a waypoint from being reported twice in a lap. Giving a
 * new path or start waypoint resets that cursor, the distance and the finished flag together.
 */
#include "platform/motion/path_follower.h"

#include <cmath>

#include "platform/motion/look_rotation.h"
#include "platform/motion/setting_check.h"
#include "platform/services/log.h"

namespace sk {

PathFollower::PathFollower(SplinePath path) {
  set_path(std::move(path));
}

// Enabled, paused, speed and end mode carry over to the new route.
void PathFollower::set_path(SplinePath path) {
  path_ = std::move(path);
  // Room for the events of a step that passes a few waypoints, made now and not mid-walk.
  events_.reserve(4);
  if (path_.empty()) {
    // Reset by hand, because stand_on looks up the distance of a waypoint and an empty path has
    // none. The rotation is left as it was.
    distance_ = 0.0f;
    next_waypoint_ = 0;
    last_waypoint_ = 0;
    finished_ = false;
    position_ = glm::vec3(0.0f);
    return;
  }
  stand_on(0);
}

void PathFollower::set_speed(float speed) {
  if (accept_non_negative(speed, "path follower", "speed")) speed_ = speed;
}

void PathFollower::set_start_waypoint(int index) {
  if (path_.empty()) {
    Log::warning(
        fmt::format("path follower: start waypoint {} ignored, the path has no waypoints", index));
    return;
  }
  const int last = static_cast<int>(path_.waypoint_count()) - 1;
  if (index < 0 || index > last) {
    const int clamped = index < 0 ? 0 : last;
    Log::warning(fmt::format("path follower: start waypoint {} is outside 0..{}, starting at {}",
                             index, last, clamped));
    index = clamped;
  }
  // Starting on the last waypoint of an open path puts the distance at the full length, so the
  // next moving step reports only reached_end.
  stand_on(static_cast<std::size_t>(index));
}

std::span<const PathEvent> PathFollower::step(float dt) {
  events_.clear();
  if (!enabled_ || paused_ || finished_ || path_.empty()) return events_;
  // The negated comparison also turns away NaN, which would otherwise spread into the distance.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return events_;

  const float length = path_.length();
  float target = distance_ + speed_ * dt;
  // One long step may cover several laps: with length 10, distance 9, speed 4 and dt 4, the target
  // 25 drops to 15 and then 5, reporting two ends. Landing exactly on the end counts as reaching
  // it.
  while (target >= length) {
    report_waypoints_up_to(length);
    arrive_at_end();
    // A path without length cannot be looped: it would report laps forever.
    if (end_ == PathEnd::stop || length <= 0.0f) {
      finished_ = true;
      target = length;
      break;
    }
    target -= length;
    if (!path_.closed()) {
      // An open path jumps back onto its first waypoint.
      events_.push_back({PathEventKind::waypoint_passed, 0});
      last_waypoint_ = 0;
    }
    // Waypoint 0 has been reported by now on open and closed paths alike, so the new lap resumes
    // at 1.
    next_waypoint_ = 1;
  }
  if (!finished_) report_waypoints_up_to(target);
  distance_ = target;
  place();
  return events_;
}

void PathFollower::stand_on(std::size_t waypoint) {
  distance_ = path_.waypoint_distance(waypoint);
  next_waypoint_ = waypoint + 1;
  last_waypoint_ = static_cast<int>(waypoint);
  finished_ = false;
  place();
}

void PathFollower::report_waypoints_up_to(float distance) {
  // Waypoints sharing one distance, as on a path of length 0, are all reported in the same call,
  // in index order.
  while (next_waypoint_ < path_.waypoint_count() &&
         path_.waypoint_distance(next_waypoint_) <= distance) {
    last_waypoint_ = static_cast<int>(next_waypoint_);
    events_.push_back({PathEventKind::waypoint_passed, last_waypoint_});
    ++next_waypoint_;
  }
}

void PathFollower::arrive_at_end() {
  if (path_.closed()) {
    // The way back ends on waypoint 0.
    last_waypoint_ = 0;
    events_.push_back({PathEventKind::waypoint_passed, 0});
  }
  events_.push_back({PathEventKind::reached_end, last_waypoint_});
  next_waypoint_ = path_.waypoint_count();
}

void PathFollower::place() {
  const SplinePath::Point point = path_.point_at(distance_);
  position_ = point.position;
  // Where the path has no direction, keep facing the way we were.
  if (point.direction != glm::vec3(0.0f)) rotation_ = look_rotation(point.direction);
}

}  // namespace sk
