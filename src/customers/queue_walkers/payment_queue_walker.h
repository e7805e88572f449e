#pragma once
// A figure that walks a loop of waypoints and pauses at each.
#include <vector>

#include "platform/actors/nav_mesh_agent.h"
#include "platform/runtime/component.h"

namespace sk {

/// Walks its navigation agent to `waypoints` in index order, round and round, halting
/// `kWaitSeconds` at each. With no waypoints it never moves.
class PaymentQueueWalker : public Component {
 public:
  static constexpr const char* kTypeName = "PaymentQueueWalker";
  static constexpr float kWaitSeconds = 2.0f;

  std::vector<ObjectRef> waypoints;
  /// The waypoint walked to; starts at 0. One outside the list is logged and starts at 0.
  int waypoint_index = 0;
  /// The figure's own agent, taken when the scene starts.
  Ref<NavMeshAgent> agent;

  /// Ends a wait: walks on to the next waypoint, after the last back to the first.
  void resume_moving();

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void walk_to_current();
};

}  // namespace sk
