#include "customers/queue_walkers/queue_walker_components.h"

#include "customers/queue_walkers/payment_row_ai.h"
#include "customers/queue_walkers/purchase_and_payment_row_ai.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_queue_walkers(ComponentRegistry& registry) {
  registry.add<PaymentRowAI>();
  registry.add<PurchaseAndPaymentRowAI>();
}

}  // namespace sk
