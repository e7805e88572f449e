/*
 * Hands the order side of the shop to a ComponentRegistry: seven component templates, each added
 * once for grocery and once for electronics.
 */
#include "stock/order_components.h"

#include "platform/runtime/component.h"
#include "platform/runtime/component_type.h"
#include "stock/accounts_page.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/laptop.h"
#include "stock/open_sign.h"
#include "stock/order_store.h"
#include "stock/staff_roster.h"

namespace sk {

// OrderStoreT<Mode::grocery> and OrderStoreT<Mode::electronics> are unrelated types with type
// names of their own, so adding one does not add the other; a new component here needs a line per
// mode.
void register_order_components(ComponentRegistry& registry) {
  registry.add<OrderStoreT<Mode::grocery>>();
  registry.add<OrderStoreT<Mode::electronics>>();
  registry.add<CartLineT<Mode::grocery>>();
  registry.add<CartLineT<Mode::electronics>>();
  registry.add<LaptopT<Mode::grocery>>();
  registry.add<LaptopT<Mode::electronics>>();
  registry.add<DeliveryTimerT<Mode::grocery>>();
  registry.add<DeliveryTimerT<Mode::electronics>>();
  registry.add<OpenSignT<Mode::grocery>>();
  registry.add<OpenSignT<Mode::electronics>>();
  registry.add<StaffRosterT<Mode::grocery>>();
  registry.add<StaffRosterT<Mode::electronics>>();
  registry.add<AccountsPageT<Mode::grocery>>();
  registry.add<AccountsPageT<Mode::electronics>>();
}

}  // namespace sk
