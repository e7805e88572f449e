#pragma once
// What a component implements to hear of the waypoints its object's route follower passes.

namespace sk {

/// A component on the same object as a SplineFollower that implements this is told of every
/// waypoint the follower passes, in order, before the follower's other listeners.
class WaypointListener {
 public:
  virtual ~WaypointListener() = default;
  /// `waypoint` is the index in the follower's `waypoints` list.
  virtual void on_waypoint(int waypoint) = 0;
};

}  // namespace sk
