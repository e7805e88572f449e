/*
 * Hands the shelf side of the shop to a ComponentRegistry, running the same list of component
 * templates for each mode.
 */
#include "stock/shelf_components.h"

#include "core/price_record.h"
#include "platform/runtime/component_type.h"
#include "stock/box_lids.h"
#include "stock/delivery_box.h"
#include "stock/price_label_opener.h"
#include "stock/price_panel.h"
#include "stock/shelf_group.h"
#include "stock/shelf_manager.h"

namespace sk {
namespace {
// A component that exists per mode belongs in this list, which keeps grocery and electronics
// registered alike.
template <Mode M>
void register_mode(ComponentRegistry& registry) {
  registry.add<PriceRecordT<M>>();
  registry.add<PriceLabelOpenerT<M>>();
  registry.add<PricePanelT<M>>();
  registry.add<DeliveryBoxT<M>>();
  registry.add<ShelfManagerT<M>>();
  registry.add<ShelfGroupT<M>>();
}
}  // namespace

// BoxLids has no mode, so it is added here once; inside `register_mode` it would be added twice.
void register_shelf_components(ComponentRegistry& registry) {
  register_mode<Mode::grocery>(registry);
  register_mode<Mode::electronics>(registry);
  registry.add<BoxLids>();
}

}  // namespace sk
