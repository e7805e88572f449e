/*
 * Adds the electronics intro's controller and its checkpoint type to the registry the caller
 * passes in.
 */
#include "scenes/purchase_intro_components.h"

#include "platform/runtime/component.h"
#include "platform/runtime/component_type.h"
#include "scenes/purchase_intro.h"
#include "scenes/purchase_point.h"

namespace sk {

void register_purchase_intro_components(ComponentRegistry& registry) {
  registry.add<PurchaseIntro>();
  registry.add<PurchasePoint>();
}

}  // namespace sk
