/*
 * Adds the waypoint looper and the shopper to the component registry, making both types known to
 * it.
 */
#include "customers/queue_walkers/queue_walker_components.h"

#include "customers/queue_walkers/payment_queue_walker.h"
#include "customers/queue_walkers/shopping_queue_walker.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_queue_walkers(ComponentRegistry& registry) {
  registry.add<PaymentQueueWalker>();
  registry.add<ShoppingQueueWalker>();
}

}  // namespace sk
