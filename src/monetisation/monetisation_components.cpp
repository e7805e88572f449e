#include "monetisation/monetisation_components.h"

#include "monetisation/ads_manager.h"
#include "monetisation/push_message.h"
#include "monetisation/push_script.h"
#include "monetisation/timed_ad_offer.h"
#include "monetisation/video_reward_handler.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_monetisation_components(ComponentRegistry& registry) {
  registry.add<AdsManager>();
  registry.add<Timeads_handler>();
  registry.add<AdsTime_Manager>();
  registry.add<VideoReward_Handler>();
  registry.add<PushScript>();
  registry.add<PushMessage>();
}

}  // namespace sk
