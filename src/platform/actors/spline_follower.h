#pragma once
// A route follower: walks its object along a smooth path through scene points (a customer's
// way through the shop) and tells listeners of each waypoint it passes.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/motion/path_follower.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/button.h"

namespace sk {

/// Moves its object each frame along a spline through `waypoints` at `speed` world units per
/// second, facing the way it goes. Walking starts when the component is first enabled on an
/// active object (the route is read then); disabling it, or its object, halts it where it
/// stands. `pause` halts it with no time limit until `resume`. While halted it leaves its
/// object where the game puts it (a customer stepping up to the counter); walking on, it goes
/// on from where it was on the route.
///
/// Each waypoint passed (the one it starts from excepted) is reported once, in order, to:
/// every component of the same object that implements WaypointListener, then the calls bound
/// in `on_waypoint` (given the waypoint index), then the code listeners in the order added.
class SplineFollower : public Component {
 public:
  static constexpr const char* kTypeName = "SplineFollower";
  using ListenerId = std::uint32_t;

  /// The route, in order. A missing point leaves the follower without a route (logged).
  std::vector<ObjectRef> waypoints;
  /// World units per second; a negative or non-finite value is refused and reset (logged).
  float speed = 1.0f;
  /// Waypoint the walk starts from; see `set_start_waypoint`.
  int start_waypoint = 0;
  /// At the end: false stops on the last point, true walks the route again.
  bool loop = false;
  /// Also runs from the last waypoint back to the first.
  bool closed = false;
  /// Scene-bound calls for each waypoint passed, given its index when they fix no argument.
  std::vector<PersistentCall> on_waypoint;

  /// Halts with no time limit where it stands.
  void pause() { follower_.pause(); }
  void resume() { follower_.resume(); }
  bool paused() const { return follower_.paused(); }

  /// Same as writing `speed`; takes effect from the next frame.
  void set_speed(float new_speed) { speed = new_speed; }

  /// Starts the walk from waypoint `index` (not reported). Before the walk has started it
  /// waits for it; afterwards the object is put on that waypoint at once. Out of range:
  /// clamped to the route, with a warning.
  void set_start_waypoint(int index);

  /// Reads the waypoints' positions again and stands on `start_waypoint`.
  void rebuild_route();

  /// The last waypoint stood on or reached.
  int last_waypoint() const { return follower_.last_waypoint(); }
  /// True once a route that does not loop has been walked to its end.
  bool finished() const { return follower_.finished(); }
  /// True once the route has been read (the component's first enabled frame).
  bool has_route() const { return built_; }

  /// Calls `listener` with each waypoint passed until it is removed.
  ListenerId add_waypoint_listener(std::function<void(int)> listener);
  /// Safe to call from inside a listener; an unknown id does nothing.
  void remove_waypoint_listener(ListenerId id);

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  struct Listener {
    ListenerId id;
    std::function<void(int)> call;  // empty once removed during a dispatch
  };

  void place_object();
  void report(int waypoint);

  PathFollower follower_;
  bool built_ = false;
  std::vector<int> passed_;  // this frame's waypoints, kept between frames for its capacity
  std::vector<Listener> listeners_;
  ListenerId next_listener_ = 1;
  bool reporting_ = false;
  UiEvent bound_;  // runs the calls bound in `on_waypoint`
};

}  // namespace sk
