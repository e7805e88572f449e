#include "customers/customer_route.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "customers/customer_path.h"
#include "customers/customer_tags.h"
#include "platform/actors/spline_follower.h"
#include "platform/motion/look_rotation.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void CustomerRouteT<M>::start() {
  if (!restored_) start_delay_ = std::max(start_delay_, delay_behind_restored_at_start());
  sets_off_at_ = world().time() + start_delay_;
  invoke("wait", start_delay_);
}

template <Mode M>
float CustomerRouteT<M>::delay_behind_restored_at_start() const {
  // A customer restored at the route's start may still wait its turn when the shop calls a new
  // one: both would set off from the same point together and reach the counter as one.
  std::vector<double> restored_set_off;
  for (const ObjectRef& root : world().find_all_with_tag(customer_tags::kRoot)) {
    if (root == object()) continue;
    const auto* other = root->get_component<CustomerRouteT>();
    if (other != nullptr && other->restored_ && other->route_points_passed == 0)
      restored_set_off.push_back(other->sets_off_at_);
  }
  std::sort(restored_set_off.begin(), restored_set_off.end());
  const double now = world().time();
  double sets_off = now + start_delay_;
  for (const double other : restored_set_off)
    if (std::abs(sets_off - other) < kRestoredSpacing) sets_off = other + kRestoredSpacing;
  return static_cast<float>(sets_off - now);
}

template <Mode M>
void CustomerRouteT<M>::on_restored() {
  // The save keeps route points, not the places between them: the customers restored furthest
  // along set off first, and at one route point in the order they came back, so that each
  // walks into the line of the one ahead rather than reaching the counter with it.
  int ahead = 0;
  bool before_this = true;
  for (const ObjectRef& root : world().find_all_with_tag(customer_tags::kRoot)) {
    if (root == object()) {
      before_this = false;
      continue;
    }
    const auto* other = root->get_component<CustomerRouteT>();
    if (other == nullptr) continue;
    if (other->route_points_passed > route_points_passed ||
        (other->route_points_passed == route_points_passed && before_this))
      ++ahead;
  }
  start_delay_ = kStartDelay + kRestoredSpacing * static_cast<float>(ahead);
  restored_ = true;
}

template <Mode M>
void CustomerRouteT<M>::change_movement() {
  ++route_points_passed;
}

template <Mode M>
GameObject* CustomerRouteT<M>::body() const {
  if (GameObject* b = customer_body.get()) return b;
  const auto& children = game_object().children();
  return children.empty() ? nullptr : children.front().get();
}

template <Mode M>
SplineFollower* CustomerRouteT<M>::follower() const {
  if (SplineFollower* f = customer_path.get()) return f;
  const GameObject* b = body();
  return b != nullptr ? b->get_component<SplineFollower>() : nullptr;
}

template <Mode M>
bool CustomerRouteT<M>::take_route(SplineFollower& f) const {
  const GameObject* found = world().find(route).get();
  const CustomerPath* path = found != nullptr ? found->get_component<CustomerPath>() : nullptr;
  if (path == nullptr || !path->complete()) {
    Log::error(
        fmt::format("{} on '{}': no complete route '{}' in the scene; the customer stays "
                    "where it is",
                    kTypeName, game_object().name(), route));
    return false;
  }
  f.waypoints = path->waypoints;
  return true;
}

template <Mode M>
void CustomerRouteT<M>::wait() {
  GameObject* b = body();
  SplineFollower* f = follower();
  if (b == nullptr || f == nullptr) {
    Log::error(fmt::format("{} on '{}': the customer has no body with a route follower", kTypeName,
                           game_object().name()));
    return;
  }
  if (f->waypoints.empty() && !take_route(*f)) return;
  // A customer restored from a saved scene walks on from where it was.
  if (route_points_passed > 0) f->set_start_waypoint(route_points_passed);

  // The body appears where it starts walking, facing its way, so it meets no zone on the way
  // from wherever the template left it.
  const int last = static_cast<int>(f->waypoints.size()) - 1;
  const int from = std::clamp(f->start_waypoint, 0, last);
  const GameObject* start_point = f->waypoints[static_cast<std::size_t>(from)].get();
  if (start_point != nullptr && !f->has_route()) {
    glm::quat facing = b->rotation();
    if (from < last)
      if (const GameObject* next = f->waypoints[static_cast<std::size_t>(from + 1)].get())
        facing = look_rotation(next->position() - start_point->position());
    b->set_position_and_rotation(start_point->position(), facing);
  }
  b->set_active(true);
  f->set_enabled(true);
}

template <Mode M>
void CustomerRouteT<M>::visit(FieldVisitor& v) {
  v("route_points_passed", route_points_passed);
  v("items_taken", items_taken);
  v("customer_path", customer_path);
  v("customer_body", customer_body);
  v("product_names", product_names);
  v("route", route);
  v.method("change_movement", [this] { change_movement(); });
  v.method("wait", [this] { wait(); });
}

template class CustomerRouteT<Mode::grocery>;
template class CustomerRouteT<Mode::electronics>;

}  // namespace sk
