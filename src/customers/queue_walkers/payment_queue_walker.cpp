/*
 * Turns each arrival of the figure into a stop, a timed wait and a walk to the next waypoint.
 * start settles a usable index and sends the agent off; update watches for the arrival and
 * schedules resume_moving, which releases the agent before giving it a new target. Without an
 * agent or waypoints the figure gets no orders.
 */
#include "customers/queue_walkers/payment_queue_walker.h"

#include "customers/queue_walkers/walker_steps.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

void PaymentQueueWalker::start() {
  agent = take_agent(*this);
  if (waypoints.empty()) return;
  const int count = static_cast<int>(waypoints.size());
  if (waypoint_index < 0 || waypoint_index >= count) {
    Log::warning(
        fmt::format("PaymentQueueWalker on '{}': waypoint {} is outside 0..{}, starting at 0",
                    game_object().name(), waypoint_index, count - 1));
    waypoint_index = 0;
  }
  walk_to_current();
}

void PaymentQueueWalker::update() {
  if (!agent || waypoints.empty()) return;
  // One resume per arrival: while the figure waits, the pending call stands for it.
  if (!has_arrived(*agent) || is_invoking("resume_moving")) return;
  agent->stop();
  invoke("resume_moving", kWaitSeconds);
}

void PaymentQueueWalker::resume_moving() {
  if (agent) agent->release();
  ++waypoint_index;
  // With three waypoints, index 2 becomes 3, which is past the end, and so goes back to 0.
  if (waypoint_index < 0 || waypoint_index >= static_cast<int>(waypoints.size()))
    waypoint_index = 0;
  walk_to_current();
}

void PaymentQueueWalker::walk_to_current() {
  if (!agent || waypoints.empty()) return;
  walk_to(*agent, waypoints[static_cast<std::size_t>(waypoint_index)], kTypeName, "waypoint",
          waypoint_index);
}

void PaymentQueueWalker::visit(FieldVisitor& v) {
  v("waypoints", waypoints);
  v("waypoint_index", waypoint_index);
  // update schedules and looks up this call by its name, so the strings there must match this one.
  v.method("resume_moving", [this] { resume_moving(); });
}

}  // namespace sk
