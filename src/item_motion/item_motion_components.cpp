/*
 * Adds the item-motion component templates to a registry, once for each game mode.
 */
#include "item_motion/item_motion_components.h"

#include "item_motion/curved_flight.h"
#include "item_motion/mover.h"
#include "item_motion/switch_off.h"
#include "platform/runtime/component_type.h"

namespace sk {
namespace {
// Each mode yields separate types, so a component left out here is missing in both modes.
template <Mode M>
void register_mode(ComponentRegistry& registry) {
  registry.add<ItemMoverT<M>>();
  registry.add<CurvedFlightT<M>>();
  registry.add<TimedSwitchOffT<M>>();
}
}  // namespace

void register_item_motion_components(ComponentRegistry& registry) {
  register_mode<Mode::grocery>(registry);
  register_mode<Mode::electronics>(registry);
}

}  // namespace sk
