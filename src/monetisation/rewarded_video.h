#pragma once
// How a component asks for a rewarded video: its handler, named by the component and the
// handler's name, goes on the reward event exactly once, and the video is asked for.
#include <cstdint>
#include <string>
#include <utility>

#include "monetisation/reward_event.h"
#include "platform/runtime/component.h"

namespace sk {

/// The key of `owner`'s handler `name` on a reward event.
inline RewardHandlerKey reward_key_of(const Component& owner, std::string name) {
  const SlotId self = owner.id();
  return {(std::uint64_t{self.generation} << 32) | self.index, std::move(name)};
}

/// `owner`'s method as a reward handler; dropped, not called, once the owner is gone.
template <class Owner>
RewardHandler reward_handler(Owner& owner, std::string name, void (Owner::*method)()) {
  const Ref<Owner> me(&owner);
  return {reward_key_of(owner, std::move(name)),
          [me, method] {
            if (Owner* alive = me.get()) (alive->*method)();
          },
          [me] { return static_cast<bool>(me); }};
}

/// Takes `handler` off `rewarded_ad_reward`, adds it again (registered exactly once) and asks
/// for the rewarded ad. Without a video to show, the handler stays for the next reward earned.
void ask_for_rewarded_ad(RewardHandler handler);

/// What a handler does first while rewards come from videos: it takes itself off the event.
void take_off_reward_event(const RewardHandlerKey& key);

}  // namespace sk
