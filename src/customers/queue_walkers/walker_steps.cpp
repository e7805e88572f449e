/*
 * Gives the walkers their agent and their targets, and turns a missing one into a warning rather
 * than a failure. Callers must check the agent from take_agent before passing it to walk_to, which
 * takes a reference.
 */
#include "customers/queue_walkers/walker_steps.h"

#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

bool walk_to(NavMeshAgent& agent, ObjectRef point, std::string_view walker, std::string_view what,
             std::optional<int> number) {
  const GameObject* target = point.get();
  if (target == nullptr) {
    // With a number the name reads like "waypoint 3", otherwise just "payment_line".
    const std::string named = number ? fmt::format("{} {}", what, *number) : std::string(what);
    Log::warning(fmt::format("{} on '{}': {} is missing from the scene", walker,
                             agent.game_object().name(), named));
    return false;
  }
  agent.set_destination(target->position());
  return true;
}

Ref<NavMeshAgent> take_agent(const Component& walker) {
  Ref<NavMeshAgent> agent = walker.game_object().component<NavMeshAgent>();
  if (!agent)
    Log::warning(fmt::format("{} on '{}': no NavMeshAgent on the figure; it stays put",
                             walker.type_name(), walker.game_object().name()));
  return agent;
}

}  // namespace sk
