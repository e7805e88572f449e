/*
 * Couples a scene object to a NavAgent, which holds the route and the motion. Each frame hands
 * changed settings to the agent, adopts a move made by the game, steps the agent and copies its
 * pose back to the object. `placed_` keeps the object's position after the last copy, which is how
 * a move by the game is told from the agent's own.
 */
#include "platform/actors/nav_mesh_agent.h"

#include "platform/actors/nav_floor.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {
/// Hands a scene setting to the agent when it changed; a refused value is set back.
void sync(NavAgent& agent, float& field, void (NavAgent::*set)(float),
          float (NavAgent::*get)() const) {
  if (field == (agent.*get)()) return;
  (agent.*set)(field);
  // Without this read-back a refused value would still differ and be set again every frame.
  field = (agent.*get)();
}
}  // namespace

void NavMeshAgent::set_destination(glm::vec3 destination) {
  refresh_obstacles();
  agent_.set_destination(destination);
}

void NavMeshAgent::warp(glm::vec3 position) {
  agent_.warp(position);
  game_object().set_position(agent_.position());
  // Read back from the object, not the agent, because `update` tests the object's position for
  // exact equality.
  placed_ = game_object().position();
}

void NavMeshAgent::awake() {
  apply_settings();
  refresh_obstacles();
  agent_.warp(game_object().position());
  placed_ = game_object().position();
}

void NavMeshAgent::update() {
  apply_settings();
  const glm::vec3 here = game_object().position();
  if (here != placed_) agent_.warp(here);  // moved by the game: walk on from there
  agent_.step(world().delta_time());
  if (agent_.velocity() == glm::vec3(0.0f)) return;
  game_object().set_position_and_rotation(agent_.position(), agent_.rotation());
  placed_ = game_object().position();
}

void NavMeshAgent::apply_settings() {
  sync(agent_, speed, &NavAgent::set_speed, &NavAgent::speed);
  sync(agent_, acceleration, &NavAgent::set_acceleration, &NavAgent::acceleration);
  sync(agent_, stopping_distance, &NavAgent::set_stopping_distance, &NavAgent::stopping_distance);
  sync(agent_, radius, &NavAgent::set_radius, &NavAgent::radius);
}

void NavMeshAgent::refresh_obstacles() {
  const NavFloor* floor = world().service<NavFloor>();
  // The agent starts at revision 0 and a new floor at 1, so the first look at a floor copies its
  // boxes even if nothing was edited.
  if (floor == nullptr || floor->revision() == floor_revision_) return;
  agent_.set_obstacles(floor->boxes());
  floor_revision_ = floor->revision();
}

void NavMeshAgent::visit(FieldVisitor& v) {
  v("speed", speed);
  v("acceleration", acceleration);
  v("stopping_distance", stopping_distance);
  v("radius", radius);
  v.method("Stop", [this] { stop(); });
  v.method("Release", [this] { release(); });
}

}  // namespace sk
