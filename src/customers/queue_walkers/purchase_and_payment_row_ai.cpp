/*
 * Sends a figure to a product, then to the bill line, then round the payment stations for as long
 * as nobody else is close. start picks the first target from the saved purchase flag, and each
 * update runs the purchase rule and then the line rule on the same arrival test. An arrival is not
 * stored: it is read from the agent, so every new destination starts the next leg.
 */
#include "customers/queue_walkers/purchase_and_payment_row_ai.h"

#include <algorithm>
#include <cmath>

#include "customers/queue_walkers/walker_steps.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
// Climbs the parent chain from the object itself, so a collider on a child of the figure counts as
// the figure's own. A null object gives false.
bool is_within(const GameObject* object, const GameObject& root) {
  for (; object != nullptr; object = object->parent().get())
    if (object == &root) return true;
  return false;
}
}  // namespace

void PurchaseAndPaymentRowAI::start() {
  agent = take_agent(*this);
  // Written as a negated comparison so that a value that is not a number fails it too; infinity is
  // caught by the second test. Zero is accepted.
  if (!(detectionRadius >= 0.0f) || !std::isfinite(detectionRadius)) {
    Log::warning(fmt::format(
        "PurchaseAndPaymentRowAI on '{}': detection radius {} is not a distance, using {}",
        game_object().name(), detectionRadius, kDefaultDetectionRadius));
    detectionRadius = kDefaultDetectionRadius;
  }
  if (!agent) return;
  // A figure restored after its purchase goes back to the line, not to the shelf.
  if (hasPurchasedProduct) {
    if (billPaymentLine) walk_to(*agent, billPaymentLine, kTypeName, "billPaymentLine");
  } else if (productLocation) {
    walk_to(*agent, productLocation, kTypeName, "productLocation");
  }
}

void PurchaseAndPaymentRowAI::update() {
  if (!agent) return;
  // The purchase goes first so that reaching the product counts as buying before line_rule can
  // take it for a reason to visit a station.
  purchase_rule();
  line_rule();
}

void PurchaseAndPaymentRowAI::purchase_rule() {
  if (hasPurchasedProduct || !productLocation || !has_arrived(*agent)) return;
  Log::info("Product purchased!");
  hasPurchasedProduct = true;
  if (billPaymentLine) walk_to(*agent, billPaymentLine, kTypeName, "billPaymentLine");
}

void PurchaseAndPaymentRowAI::line_rule() {
  if (!billPaymentLine || !has_arrived(*agent)) return;
  if (others_nearby()) {
    agent->stop();
    // This runs in each frame of a wait, so the flag keeps the message to one per wait.
    if (isWaitingAtCounter) return;
    isWaitingAtCounter = true;
    Log::info("Other customers are present in the waiting line for bill payment. Waiting...");
    return;
  }
  if (isWaitingAtCounter) {
    agent->release();
    isWaitingAtCounter = false;
  }
  walk_to_next_station();
}

bool PurchaseAndPaymentRowAI::others_nearby() {
  // Without physics in the world there is nobody to see.
  const PhysicsScene* physics = world().service<PhysicsScene>();
  if (physics == nullptr) return false;
  const GameObject& self = game_object();
  physics->overlap_sphere(self.position(), detectionRadius, static_cast<LayerMask>(customerLayer),
                          nearby_);
  return std::any_of(nearby_.begin(), nearby_.end(),
                     [&](const ObjectRef& o) { return o && !is_within(o.get(), self); });
}

// Advances before walking: with three stations, 0 leads to 1 and 2 back to 0, while a scene value
// of 7 counts as 1 and leads to 2.
void PurchaseAndPaymentRowAI::walk_to_next_station() {
  if (paymentStations.empty()) return;
  const int count = static_cast<int>(paymentStations.size());
  // A scene value outside the list counts from the start again.
  const int last = currentPaymentStationIndex >= 0 ? currentPaymentStationIndex % count : 0;
  currentPaymentStationIndex = (last + 1) % count;
  walk_to(*agent, paymentStations[static_cast<std::size_t>(currentPaymentStationIndex)], kTypeName,
          "payment station", currentPaymentStationIndex);
}

void PurchaseAndPaymentRowAI::visit(FieldVisitor& v) {
  v("productLocation", productLocation);
  v("paymentStations", paymentStations);
  v("billPaymentLine", billPaymentLine);
  v("detectionRadius", detectionRadius);
  v("customerLayer", customerLayer);
  v("currentPaymentStationIndex", currentPaymentStationIndex);
  v("hasPurchasedProduct", hasPurchasedProduct);
  v("isWaitingAtCounter", isWaitingAtCounter);
}

}  // namespace sk
