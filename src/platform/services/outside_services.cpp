#include "platform/services/outside_services.h"

#include "platform/services/ad_network.h"
#include "platform/services/push_messaging.h"
#include "platform/services/remote_config.h"

namespace sk {

void dispatch_outside_services(double elapsed_seconds) {
  // The remote answer first: switches it sets apply to the ad callbacks of the same frame.
  remote_config().dispatch_events(elapsed_seconds);
  ad_network().dispatch_events(elapsed_seconds);
  push_messaging().dispatch_events(elapsed_seconds);
}

}  // namespace sk
