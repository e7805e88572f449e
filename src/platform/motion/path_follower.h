#pragma once
// Moves something along a spline path at a steady speed: a customer walking its route.
#include <cstddef>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/motion/spline_path.h"

namespace sk {

enum class PathEventKind {
  waypoint_passed,  ///< `waypoint` was reached
  reached_end,      ///< the end of the path was reached (each lap, when looping)
};

struct PathEvent {
  PathEventKind kind;
  int waypoint;  ///< the waypoint reached; for `reached_end`, the waypoint at the end
  bool operator==(const PathEvent&) const = default;
};

/// What the follower does at the end of its path.
enum class PathEnd {
  stop,  ///< stays on the last point and reports nothing more
  loop,  ///< goes on from the first waypoint (a closed path runs on smoothly; an open path
         ///< jumps back to its first waypoint)
};

/// Follows a SplinePath at `speed()` world units per second. Defaults: disabled, not paused,
/// speed 1, stops at the end, standing on waypoint 0.
///
/// Events: the waypoint it starts from is not reported; every later waypoint is reported once,
/// in order, when reached, even when one step passes several. At the end of the path it reports
/// the end waypoint, then `reached_end`; when looping, arriving back at waypoint 0 of an open
/// path is reported as passing waypoint 0, and the closing waypoint of a closed path is 0.
/// A path of length 0 ends at once and never loops. Orientation faces the direction of travel
/// (+Z forward, world +Y up), so it tilts on a ramp.
class PathFollower {
 public:
  PathFollower() = default;
  explicit PathFollower(SplinePath path);

  /// Replaces the route and stands on its waypoint 0 (not reported).
  void set_path(SplinePath path);
  const SplinePath& path() const { return path_; }

  /// Only an enabled, unpaused follower moves. Disabling keeps the position.
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  /// Halts with no time limit where it stands; `resume` goes on from there.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool paused() const { return paused_; }

  /// World units per second. A negative or non-finite speed is refused with a warning.
  void set_speed(float speed);
  float speed() const { return speed_; }

  void set_end(PathEnd end) { end_ = end; }
  PathEnd end() const { return end_; }

  /// Stands on waypoint `index` (not reported) and walks on from there; also clears a finished
  /// run. An index past the last waypoint is clamped to it with a warning.
  void set_start_waypoint(int index);

  /// Advances by speed * dt along the path and returns what happened in this step, in order.
  /// The returned events stay valid until the next call. Nothing moves while disabled, paused
  /// or finished, or for a dt that is not a positive number.
  std::span<const PathEvent> step(float dt);

  glm::vec3 position() const { return position_; }
  glm::quat rotation() const { return rotation_; }
  /// Distance travelled along the path from its waypoint 0 on the current lap.
  float distance() const { return distance_; }
  /// The last waypoint stood on or reached.
  int last_waypoint() const { return last_waypoint_; }
  /// True once the end was reached with PathEnd::stop.
  bool finished() const { return finished_; }

 private:
  void stand_on(std::size_t waypoint);
  void report_waypoints_up_to(float distance);
  void arrive_at_end();
  void place();

  SplinePath path_;
  bool enabled_ = false;
  bool paused_ = false;
  bool finished_ = false;
  float speed_ = 1.0f;
  PathEnd end_ = PathEnd::stop;
  float distance_ = 0.0f;
  /// Index of the next waypoint to report (waypoint_count() when only the end is left).
  std::size_t next_waypoint_ = 1;
  int last_waypoint_ = 0;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<PathEvent> events_;
};

}  // namespace sk
