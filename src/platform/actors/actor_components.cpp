/*
 * Adds each actor component type to the registry it is given; a new actor component needs both its
 * include and its own `add` line here, and the registry itself stays with the caller.
 */
#include "platform/actors/actor_components.h"

#include "platform/actors/animation.h"
#include "platform/actors/animator.h"
#include "platform/actors/chase_camera.h"
#include "platform/actors/first_person_controller.h"
#include "platform/actors/nav_mesh_agent.h"
#include "platform/actors/outline.h"
#include "platform/actors/spline_follower.h"
#include "platform/actors/vehicle_controller.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_actor_components(ComponentRegistry& registry) {
  registry.add<SplineFollower>();
  registry.add<NavMeshAgent>();
  registry.add<Animator>();
  registry.add<Animation>();
  registry.add<Outline>();
  registry.add<FirstPersonController>();
  registry.add<VehicleController>();
  registry.add<ChaseCamera>();
}

}  // namespace sk
