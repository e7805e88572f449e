#pragma once
// A navigation agent: walks its object across the shop floor to a destination, around the
// floor's obstacles.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/motion/nav_agent.h"
#include "platform/runtime/component.h"

namespace sk {

/// Moves its object each frame towards its destination on the horizontal plane at the
/// object's own height, routing around the boxes of the world's NavFloor service (straight
/// when there is none), and faces the way it walks. The route is computed on the agent's next
/// frame: `path_pending()` is true from `set_destination` until then. An object moved by the
/// game is walked on from where it was put. Scene settings refuse negative or non-finite values
/// with a warning and go back to the value in use.
class NavMeshAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";
  /// Top speed, world units per second.
  float speed = 3.5f;
  /// World units per second squared, speeding up and braking.
  float acceleration = 8.0f;
  /// How far from the destination it comes to rest.
  float stopping_distance = 0.0f;
  /// How far it keeps from obstacles; takes effect with the next destination.
  float radius = 0.5f;

  /// A point that is not finite is refused with a warning.
  void set_destination(glm::vec3 destination);
  glm::vec3 destination() const { return agent_.destination(); }
  bool has_destination() const { return agent_.has_destination(); }
  bool path_pending() const { return agent_.path_pending(); }
  /// Along the route: 0 with no destination, infinity while the route is pending.
  float remaining_distance() const { return agent_.remaining_distance(); }
  /// True when the destination cannot be reached and the route ends as near as it gets.
  bool has_partial_path() const { return agent_.has_partial_path(); }

  /// A stopped agent halts at once and keeps its route; releasing it walks on along it.
  void set_is_stopped(bool stopped) { agent_.set_stopped(stopped); }
  bool is_stopped() const { return agent_.is_stopped(); }
  void stop() { set_is_stopped(true); }
  void release() { set_is_stopped(false); }

  /// Puts the agent and its object on `position` at rest; a destination is routed again.
  void warp(glm::vec3 position);
  glm::vec3 velocity() const { return agent_.velocity(); }
  const NavAgent& agent() const { return agent_; }

  void awake() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void apply_settings();
  void refresh_obstacles();

  NavAgent agent_;
  glm::vec3 placed_{0.0f};  // where the agent last put its object
  std::uint64_t floor_revision_ = 0;
};

}  // namespace sk
