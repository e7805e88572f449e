/*
 * Keeps a figure going round its waypoints by alternating two states: walking, and waiting with a
 * ResumeMoving call pending. start corrects the index and gives the first target, update ends a
 * walk, and ResumeMoving ends a wait. All targets go through walk_to_current, which relies on the
 * index having been brought into range.
 */
#include "customers/queue_walkers/payment_row_ai.h"

#include "customers/queue_walkers/walker_steps.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

void PaymentRowAI::start() {
  agent = take_agent(*this);
  if (waypoints.empty()) return;
  const int count = static_cast<int>(waypoints.size());
  // An index of 5 with three waypoints is reported as outside 0..2 and replaced by 0.
  if (currentWaypointIndex < 0 || currentWaypointIndex >= count) {
    Log::warning(fmt::format("PaymentRowAI on '{}': waypoint {} is outside 0..{}, starting at 0",
                             game_object().name(), currentWaypointIndex, count - 1));
    currentWaypointIndex = 0;
  }
  walk_to_current();
}

void PaymentRowAI::update() {
  if (!agent || waypoints.empty()) return;
  // One resume per arrival: while the figure waits, the pending call stands for it.
  if (!has_arrived(*agent) || is_invoking("ResumeMoving")) return;
  agent->stop();
  invoke("ResumeMoving", kWaitSeconds);
}

// If the next waypoint is missing from the scene, the agent keeps its old destination, so the
// figure waits once more and then tries the one after.
void PaymentRowAI::ResumeMoving() {
  if (agent) agent->release();
  ++currentWaypointIndex;
  if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size()))
    currentWaypointIndex = 0;
  walk_to_current();
}

void PaymentRowAI::walk_to_current() {
  if (!agent || waypoints.empty()) return;
  walk_to(*agent, waypoints[static_cast<std::size_t>(currentWaypointIndex)], kTypeName, "waypoint",
          currentWaypointIndex);
}

void PaymentRowAI::visit(FieldVisitor& v) {
  v("waypoints", waypoints);
  v("currentWaypointIndex", currentWaypointIndex);
  v.method("ResumeMoving", [this] { ResumeMoving(); });
}

}  // namespace sk
