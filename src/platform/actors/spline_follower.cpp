#include "platform/actors/spline_follower.h"

#include <algorithm>

#include "platform/actors/waypoint_listener.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

void SplineFollower::set_start_waypoint(int index) {
  start_waypoint = index;
  if (!built_ || follower_.path().empty()) return;
  follower_.set_start_waypoint(index);
  start_waypoint = follower_.last_waypoint();
  place_object();
}

void SplineFollower::rebuild_route() {
  std::vector<glm::vec3> points;
  points.reserve(waypoints.size());
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    GameObject* point = waypoints[i].get();
    if (point == nullptr) {
      Log::warning(fmt::format("SplineFollower on '{}': waypoint {} is missing; it stays put",
                               game_object().name(), i));
      points.clear();
      break;
    }
    points.push_back(point->position());
  }
  follower_.set_path(SplinePath(std::move(points), closed));
  passed_.reserve(4);
  follower_.set_end(loop ? PathEnd::loop : PathEnd::stop);
  follower_.set_enabled(true);
  built_ = true;
  if (follower_.path().empty()) return;
  set_start_waypoint(start_waypoint);
}

SplineFollower::ListenerId SplineFollower::add_waypoint_listener(
    std::function<void(int)> listener) {
  const ListenerId id = next_listener_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void SplineFollower::remove_waypoint_listener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [id](const Listener& l) { return l.id == id; });
  if (it == listeners_.end()) return;
  // The dispatch loop walks the list by index; it drops the emptied entry when done.
  if (reporting_)
    it->call = nullptr;
  else
    listeners_.erase(it);
}

void SplineFollower::start() {
  rebuild_route();
}

void SplineFollower::update() {
  if (speed != follower_.speed()) {
    follower_.set_speed(speed);
    speed = follower_.speed();  // a refused value goes back to the one in use
  }
  // Only a walking follower places its object, so a halted one can be moved by the game.
  const bool walking = !follower_.paused() && !follower_.finished() && !follower_.path().empty();
  passed_.clear();
  for (const PathEvent& event : follower_.step(world().delta_time()))
    if (event.kind == PathEventKind::waypoint_passed) passed_.push_back(event.waypoint);
  if (walking) place_object();
  for (int waypoint : passed_) report(waypoint);
}

void SplineFollower::place_object() {
  game_object().set_position_and_rotation(follower_.position(), follower_.rotation());
}

void SplineFollower::report(int waypoint) {
  // Components may be added or removed by a listener, so the list is read afresh each time.
  const GameObject& self = game_object();
  for (std::size_t i = 0; i < self.component_ids().size(); ++i) {
    Component* c = world().component(self.component_ids()[i]);
    auto* listener = dynamic_cast<WaypointListener*>(c);
    if (listener != nullptr && c->is_active_and_enabled()) listener->on_waypoint(waypoint);
  }
  bound_.invoke(world(), on_waypoint, MethodArg{waypoint});

  reporting_ = true;
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!listeners_[i].call) continue;
    // A copy: the listener may add listeners, which can move the list.
    const std::function<void(int)> call = listeners_[i].call;
    call(waypoint);
  }
  reporting_ = false;
  std::erase_if(listeners_, [](const Listener& l) { return !l.call; });
}

void SplineFollower::visit(FieldVisitor& v) {
  v("waypoints", waypoints);
  v("speed", speed);
  v("start_waypoint", start_waypoint);
  v("loop", loop);
  v("closed", closed);
  v("on_waypoint", on_waypoint);
  v.method("Pause", [this] { pause(); });
  v.method("Resume", [this] { resume(); });
  v.method_with<float>("set_speed", [this](float s) { set_speed(s); });
  v.method_with<int>("SetStartWaypoint", [this](int i) { set_start_waypoint(i); });
}

}  // namespace sk
