#pragma once
// A walker that finds its own way across the shop floor to a destination.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/motion/floor_router.h"

namespace sk {

/// Walks on a flat floor (the horizontal plane at its own height; destination heights are
/// ignored) towards a destination, routing around the floor boxes it is given and walking
/// straight when there are none.
///
/// Timing follows the engines' agents: setting a destination leaves `path_pending()` true
/// until the next `step`, which computes the route and starts walking along it. The agent
/// speeds up by `acceleration()` up to `speed()`, brakes so that it comes to rest at
/// `stopping_distance()` from the end of its route, and then stands there (arrived); it faces
/// the way it walks. Setting `is_stopped` halts it at once; clearing it (release) walks on
/// along the same route, speeding up again from rest.
///
/// Defaults as in the engines: speed 3.5, acceleration 8, stopping distance 0, radius 0.5.
class NavAgent {
 public:
  explicit NavAgent(glm::vec3 position = glm::vec3(0.0f));

  /// Puts the agent on `position` at rest; a destination it had is routed again.
  void warp(glm::vec3 position);

  /// Walks to `destination` (routed on the next step). A non-finite point is refused with a
  /// warning and the agent keeps its current destination.
  void set_destination(glm::vec3 destination);
  glm::vec3 destination() const { return destination_; }
  bool has_destination() const { return has_destination_; }

  /// True from `set_destination` until the next `step` has computed the route.
  bool path_pending() const { return path_pending_; }
  /// Distance left along the route: 0 with no destination, infinity while the route is
  /// pending (it is not known yet).
  float remaining_distance() const;
  /// True when the destination could not be reached and the route ends as near as it gets.
  bool has_partial_path() const { return partial_; }
  /// True once the route is known and the agent stands within the stopping distance of its end.
  bool arrived() const;
  /// The route's corners, first the point it was computed from, last its end.
  const std::vector<glm::vec3>& corners() const { return corners_; }

  void set_stopped(bool stopped);
  bool is_stopped() const { return stopped_; }

  /// Settings refuse negative or non-finite values with a warning and keep the old value.
  void set_speed(float speed);
  float speed() const { return speed_; }
  void set_acceleration(float acceleration);
  float acceleration() const { return acceleration_; }
  void set_stopping_distance(float distance);
  float stopping_distance() const { return stopping_distance_; }
  /// The agent's radius: how far it keeps from obstacles.
  void set_radius(float radius);
  float radius() const { return router_.clearance(); }

  /// Replaces the floor boxes to route around; takes effect with the next destination.
  void set_obstacles(std::vector<FloorBox> boxes);
  const std::vector<FloorBox>& obstacles() const { return router_.obstacles(); }

  /// Advances by dt seconds: first computes a pending route, then walks. A dt that is not a
  /// positive number does nothing.
  void step(float dt);

  glm::vec3 position() const { return position_; }
  glm::vec3 velocity() const { return velocity_; }
  glm::quat rotation() const { return rotation_; }

 private:
  void walk(float distance);

  FloorRouter router_;
  glm::vec3 position_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 destination_{0.0f};
  bool has_destination_ = false;
  bool path_pending_ = false;
  bool partial_ = false;
  bool stopped_ = false;
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float stopping_distance_ = 0.0f;
  float current_speed_ = 0.0f;
  std::vector<glm::vec3> corners_;
  /// Index in corners_ of the corner being walked to.
  std::size_t next_corner_ = 0;
};

}  // namespace sk
