#include "stock/delivery_timer.h"

#include <algorithm>
#include <cmath>

#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/money.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "monetisation/ad_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/order_in_transit.h"
#include "stock/order_store.h"

namespace sk {
namespace {
// The first four boxes line up along z, the rest along x.
constexpr int kLastOffsetAlongZ = 6;

std::string clock_of(long seconds) {
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace

template <Mode M>
void DeliveryTimerT<M>::on_enable() {
  // The remaining time is not reset here: a reward or speed-up while idle carries over.
  is_running = true;
  // Each run lines its boxes up from the delivery point again.
  box_offset = 0;
  // No shown second is negative, so -1 makes the first frame count as a change and store its time.
  shown_seconds_ = -1;
  // This ends the guide on the manager only; the stored flag stays unset until deliver writes it.
  if (world().store().get_int(keys_for(M).guide_over) != 1) {
    if (auto* manager = GameplayManager<M>::instance.get())
      manager->end_guide();
    else
      Log::error(fmt::format("{}: no gameplay manager to end the guide", kTypeName));
  }
}

template <Mode M>
void DeliveryTimerT<M>::update() {
  if (!is_running) return;
  if (seconds_remaining > 0.0f) {
    seconds_remaining -= world().delta_time();
    show_time();
    return;
  }
  deliver();
  is_running = false;
  seconds_remaining = kDeliverySeconds;
  show_arrival();
}

template <Mode M>
void DeliveryTimerT<M>::show_time() {
  // Whole seconds, rounded half away from zero; the last frame never shows below 0. Shown as a
  // clock reads ("0:09"), not "0: 9".
  const long seconds = std::lround(std::max(seconds_remaining, 0.0f));
  if (Text* text = time_text.get()) text->text = clock_of(seconds);
  if (seconds == shown_seconds_) return;
  shown_seconds_ = seconds;
  show_arrival();
  keep_time_left();
}

template <Mode M>
void DeliveryTimerT<M>::show_arrival() {
  const std::string said =
      is_running ? fmt::format("Your boxes arrive {} in {}", arrival_place,
                               clock_of(std::lround(std::max(seconds_remaining, 0.0f))))
                 : fmt::format("Boxes you buy arrive {}", arrival_place);
  for (const Ref<Text>& text : arrival_texts)
    if (Text* t = text.get()) t->text = said;
}

template <Mode M>
void DeliveryTimerT<M>::keep_time_left() {
  // Once a second is enough: after a crash the countdown goes on from the second last shown.
  Store& store = world().store();
  // An idle timer has no countdown to keep, and the guide's order is never stored from here.
  if (is_running && store.get_int(keys_for(M).guide_over) == 1)
    store_delivery_time(store, M, std::max(seconds_remaining, 0.0f));
}

template <Mode M>
void DeliveryTimerT<M>::deliver() {
  Store& store = world().store();
  auto* order = OrderStoreT<M>::instance.get();
  if (order == nullptr) {
    Log::error(fmt::format("{}: no {} to deliver from", kTypeName, OrderStoreT<M>::kTypeName));
  } else {
    GameObject* point = order->delivery_point.get();
    const glm::vec3 at = point != nullptr ? point->position() : glm::vec3{};
    const glm::quat facing = point != nullptr ? point->rotation() : glm::quat{1, 0, 0, 0};
    if (point == nullptr) Log::error(fmt::format("{}: the delivery point is not set", kTypeName));

    const bool guide = store.get_int(keys_for(M).guide_over) != 1;
    // Every box paid for comes, the guide's too: a player is never charged for what does not
    // arrive.
    for (const Prefab& box : order->boxes_in_cart) {
      ObjectRef copy = world().instantiate(box, at, facing);
      if (GameObject* made = copy.get()) {
        glm::vec3 p = made->position();
        if (box_offset <= kLastOffsetAlongZ)
          p.z += static_cast<float>(box_offset);
        else
          p.x += static_cast<float>(box_offset);
        made->set_position(p);
      }
      box_offset += kBoxSpacing;
    }
    // The boxes are here: "on its way" would be old news.
    if (auto* manager = GameplayManager<M>::instance.get())
      manager->guide.show_objective(Objective::put_items_on_shelf);
    if (guide) {
      // The guide's delivery ends the guide.
      show(order->wait_panel, false);
      store.set_int(keys_for(M).guide_over, 1);
    } else if (auto* manager = GameplayManager<M>::instance.get()) {
      // The boxes have landed: the line no longer says they are on their way.
      manager->guide.show_objective(Objective::put_items_on_shelf);
    }
    order->clear();
  }
  // The delivery is news, not a mistake.
  SoundBoard::play(&SoundBoard::collect_sound);
  game_object().set_active(false);
}

template <Mode M>
void DeliveryTimerT<M>::speed_up() {
  Wallet wallet(world(), M);
  if (wallet.energy() < kSpeedUpEnergy) return;
  seconds_remaining = 0.0f;
  keep_time_left();  // the energy is spent: the wait must not come back after a crash
  wallet.spend_energy(kSpeedUpEnergy);
}

template <Mode M>
void DeliveryTimerT<M>::watch_video() {
  SoundBoard::play(&SoundBoard::key_sound);
  const SlotId self = id();
  // The generation fills the upper 32 bits and the index the lower ones, so generation 2 with
  // index 5 gives 2 * 2^32 + 5. A reused slot thus gets a different key.
  const RewardHandlerKey key{(std::uint64_t{self.generation} << 32) | self.index, "reward"};
  // Taking out this timer's earlier handler first keeps repeated taps from registering it twice.
  AdManager::rewarded_ad_reward.remove(key);
  // The handler holds a reference it checks at each call, not a bare pointer, because the timer
  // may be gone when the reward comes.
  const Ref<DeliveryTimerT> me(this);
  AdManager::rewarded_ad_reward.add(RewardHandler{key,
                                                  [me] {
                                                    if (DeliveryTimerT* timer = me.get())
                                                      timer->reward();
                                                  },
                                                  [me] { return static_cast<bool>(me); }});
  // Shown only after the handler is registered, so the reward finds it in place.
  AdManager::show_rewarded_ad();
}

template <Mode M>
void DeliveryTimerT<M>::reward() {
  seconds_remaining = 0.0f;
  keep_time_left();
}

template <Mode M>
void DeliveryTimerT<M>::visit(FieldVisitor& v) {
  v("seconds_remaining", seconds_remaining);
  v("is_running", is_running);
  v("time_text", time_text);
  v("box_offset", box_offset);
  v("arrival_texts", arrival_texts);
  v("arrival_place", arrival_place);
  v.method("speed_up", [this] { speed_up(); });
  v.method("watch_video", [this] { watch_video(); });
  v.method("reward", [this] { reward(); });
  v.method("deliver", [this] { deliver(); });
}

template class DeliveryTimerT<Mode::grocery>;
template class DeliveryTimerT<Mode::electronics>;

}  // namespace sk
