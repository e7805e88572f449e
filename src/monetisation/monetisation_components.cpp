#include "monetisation/monetisation_components.h"

#include "monetisation/ads_manager.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_monetisation_components(ComponentRegistry& registry) {
  registry.add<AdsManager>();
}

}  // namespace sk
