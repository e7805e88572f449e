#pragma once
// What both queue walkers do with their figure's navigation agent.
#include <optional>
#include <string_view>

#include "platform/actors/nav_mesh_agent.h"
#include "platform/runtime/handle.h"

namespace sk {

/// A walker is there once no route is being computed and less than this is left of it.
inline constexpr float kArrivalDistance = 0.5f;

inline bool has_arrived(const NavMeshAgent& agent) {
  return !agent.path_pending() && agent.remaining_distance() < kArrivalDistance;
}

/// Sends the agent to `point`. A point that is missing from the scene is logged, naming the
/// walker and `what` (followed by `number` when there is one), and the agent keeps its
/// destination.
bool walk_to(NavMeshAgent& agent, ObjectRef point, std::string_view walker, std::string_view what,
             std::optional<int> number = std::nullopt);

/// The figure's own agent, or null with a warning that the walker will stay put.
Ref<NavMeshAgent> take_agent(const Component& walker);

}  // namespace sk
