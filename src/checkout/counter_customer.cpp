/*
 * Looks for the counter's view of a customer by casting each component on a body in turn; the
 * first that fits is returned.
 */
#include "checkout/counter_customer.h"

#include "platform/runtime/world.h"

namespace sk {

CounterCustomer* counter_customer_on(const GameObject& body) {
  for (const SlotId& id : body.component_ids())
    if (auto* customer = dynamic_cast<CounterCustomer*>(body.world().component(id)))
      return customer;
  return nullptr;
}

}  // namespace sk
