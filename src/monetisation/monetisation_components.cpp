/*
 * Adds the monetisation component types to the registry it is handed, one call per type.
 */
#include "monetisation/monetisation_components.h"

#include "monetisation/ad_manager.h"
#include "monetisation/push_messages.h"
#include "monetisation/push_setup.h"
#include "monetisation/timed_ad_offer.h"
#include "monetisation/video_rewards.h"
#include "platform/runtime/component_type.h"

namespace sk {

void register_monetisation_components(ComponentRegistry& registry) {
  registry.add<AdManager>();
  // Each mode's instantiation is a type of its own, so both need a line.
  registry.add<TimedAdOfferT<Mode::grocery>>();
  registry.add<TimedAdOfferT<Mode::electronics>>();
  registry.add<VideoRewards>();
  registry.add<PushSetup>();
  registry.add<PushMessages>();
}

}  // namespace sk
