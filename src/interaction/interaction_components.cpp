/*
 * Registers the interaction components with the registry, the templated ones once per mode, after
 * making sure the carried box's layer has a name.
 */
#include "interaction/interaction_components.h"

#include "interaction/aim_hint.h"
#include "interaction/carrying.h"
#include "interaction/cashier.h"
#include "interaction/on_screen_button.h"
#include "interaction/player_rig.h"
#include "interaction/restocker.h"
#include "interaction/touch_input.h"
#include "platform/runtime/component_type.h"
#include "platform/runtime/layer_names.h"

namespace sk {
namespace {
/// The project's layer for carried boxes, drawn over the shop by the cameras.
constexpr int kHoldLayerIndex = 8;

template <Mode M>
void register_mode(ComponentRegistry& registry) {
  registry.add<CarryingT<M>>();
  registry.add<TouchInputT<M>>();
  registry.add<PlayerRigT<M>>();
  registry.add<AimHintT<M>>();
  registry.add<CashierT<M>>();
  registry.add<RestockerT<M>>();
}
}  // namespace

void register_interaction_components(ComponentRegistry& registry) {
  // A layer already carrying this name keeps its index. The name does not depend on the mode, so
  // asking the grocery class covers both.
  if (!layer_from_name(CarryingT<Mode::grocery>::kHoldLayerName))
    name_layer(kHoldLayerIndex, CarryingT<Mode::grocery>::kHoldLayerName);
  register_mode<Mode::grocery>(registry);
  register_mode<Mode::electronics>(registry);
  // Not a template on the mode, so it is added once, outside `register_mode`.
  registry.add<OnScreenButton>();
}

}  // namespace sk
