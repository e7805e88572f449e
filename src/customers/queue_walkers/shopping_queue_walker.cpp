/*
 * Drives a shopper by two rules checked in every update: buy on reaching the product point, then
 * move between payment stations when no other figure is near. The rules share the agent's arrival
 * state and the has_product and is_waiting_at_counter flags, which are visited with the other
 * fields. start looks up the agent first, since without one update does nothing.
 */
#include "customers/queue_walkers/shopping_queue_walker.h"

#include <algorithm>
#include <cmath>

#include "customers/queue_walkers/walker_steps.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
bool is_within(const GameObject* object, const GameObject& root) {
  for (; object != nullptr; object = object->parent().get())
    if (object == &root) return true;
  return false;
}
}  // namespace

void ShoppingQueueWalker::start() {
  agent = take_agent(*this);
  if (!(detection_radius >= 0.0f) || !std::isfinite(detection_radius)) {
    Log::warning(
        fmt::format("ShoppingQueueWalker on '{}': detection radius {} is not a distance, using {}",
                    game_object().name(), detection_radius, kDefaultDetectionRadius));
    detection_radius = kDefaultDetectionRadius;
  }
  if (!agent) return;
  // A figure restored after its purchase goes back to the line, not to the shelf.
  if (has_product) {
    // With no payment line the figure gets no target here, and line_rule returns early as well, so
    // it stays where it is.
    if (payment_line) walk_to(*agent, payment_line, kTypeName, "payment_line");
  } else if (product_point) {
    walk_to(*agent, product_point, kTypeName, "product_point");
  }
}

void ShoppingQueueWalker::update() {
  if (!agent) return;
  purchase_rule();
  line_rule();
}

void ShoppingQueueWalker::purchase_rule() {
  if (has_product || !product_point || !has_arrived(*agent)) return;
  Log::info("Product purchased!");
  // Set before the walk and whether or not there is a line, so the purchase happens once.
  has_product = true;
  if (payment_line) walk_to(*agent, payment_line, kTypeName, "payment_line");
}

void ShoppingQueueWalker::line_rule() {
  if (!payment_line || !has_arrived(*agent)) return;
  if (others_nearby()) {
    agent->stop();
    if (is_waiting_at_counter) return;
    is_waiting_at_counter = true;
    Log::info("Other customers are present in the waiting line for bill payment. Waiting...");
    return;
  }
  if (is_waiting_at_counter) {
    // The stop made while waiting has to be lifted before the next station is set, or the figure
    // would have a target but stand still.
    agent->release();
    is_waiting_at_counter = false;
  }
  walk_to_next_station();
}

bool ShoppingQueueWalker::others_nearby() {
  // Without physics in the world there is nobody to see.
  const PhysicsScene* physics = world().service<PhysicsScene>();
  if (physics == nullptr) return false;
  const GameObject& self = game_object();
  physics->overlap_sphere(self.position(), detection_radius, static_cast<LayerMask>(customer_layer),
                          nearby_);
  // The sphere is centred on the figure, so its own colliders can be among the hits; without the
  // is_within test it would wait for itself.
  return std::any_of(nearby_.begin(), nearby_.end(),
                     [&](const ObjectRef& o) { return o && !is_within(o.get(), self); });
}

void ShoppingQueueWalker::walk_to_next_station() {
  if (payment_stations.empty()) return;
  const int count = static_cast<int>(payment_stations.size());
  // A scene value outside the list counts from the start again.
  const int last = payment_station_index >= 0 ? payment_station_index % count : 0;
  payment_station_index = (last + 1) % count;
  // The index has moved on even if this station is missing. The agent then still counts as
  // arrived, so a later update tries the following one.
  walk_to(*agent, payment_stations[static_cast<std::size_t>(payment_station_index)], kTypeName,
          "payment station", payment_station_index);
}

// The agent and nearby_ are left out: start looks the agent up again and each look around refills
// the list.
void ShoppingQueueWalker::visit(FieldVisitor& v) {
  v("product_point", product_point);
  v("payment_stations", payment_stations);
  v("payment_line", payment_line);
  v("detection_radius", detection_radius);
  v("customer_layer", customer_layer);
  v("payment_station_index", payment_station_index);
  v("has_product", has_product);
  v("is_waiting_at_counter", is_waiting_at_counter);
}

}  // namespace sk
