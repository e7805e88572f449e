/*
 * Adds the customer component types to the registry, with the templates instantiated for both
 * modes. Spawners have a separate entry point, so a caller can register them apart from the rest.
 */
#include "customers/customer_components.h"

#include "customers/customer_agent.h"
#include "customers/customer_path.h"
#include "customers/customer_route.h"
#include "customers/customer_shelf_link.h"
#include "customers/customer_spawner.h"
#include "customers/customer_task.h"
#include "customers/shop_day.h"
#include "platform/runtime/component_type.h"

namespace sk {
namespace {
template <Mode M>
void register_mode(ComponentRegistry& registry) {
  registry.add<CustomerRouteT<M>>();
  registry.add<CustomerAgentT<M>>();
  registry.add<CustomerTaskT<M>>();
  registry.add<ShelfGroupLinkT<M>>();
  registry.add<ShopDayT<M>>();
}
}  // namespace

void register_customer_spawners(ComponentRegistry& registry) {
  registry.add<CustomerSpawnerT<Mode::grocery>>();
  registry.add<CustomerSpawnerT<Mode::electronics>>();
}

void register_customer_components(ComponentRegistry& registry) {
  // CustomerPath does not depend on the mode, so it stays out of register_mode, which would add it
  // twice.
  registry.add<CustomerPath>();
  register_mode<Mode::grocery>(registry);
  register_mode<Mode::electronics>(registry);
}

}  // namespace sk
