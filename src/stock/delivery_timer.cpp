#include "stock/delivery_timer.h"

#include <algorithm>
#include <cmath>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "monetisation/ads_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"
#include "stock/order_in_transit.h"
#include "stock/order_store.h"

namespace sk {
namespace {
constexpr int kObjectiveGuideDelivered = 1;
// The first four boxes line up along z, the rest along x.
constexpr int kLastOffsetAlongZ = 6;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}
}  // namespace

template <Mode M>
void DeliveryTimerT<M>::on_enable() {
  // The remaining time is not reset here: a reward or speed-up while idle carries over.
  timerIsRunning = true;
  poscal = 0;
  shown_seconds_ = -1;
  if (world().store().get_int(keys_for(M).guideplayer) != 1) {
    if (auto* manager = GameplayManager<M>::instance.get())
      manager->Aftertoturail();
    else
      Log::error(fmt::format("{}: no gameplay manager to end the guide", kTypeName));
  }
}

template <Mode M>
void DeliveryTimerT<M>::update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0.0f) {
    timeRemaining -= world().delta_time();
    show_time();
    return;
  }
  Instobj();
  timerIsRunning = false;
  timeRemaining = kDeliverySeconds;
}

template <Mode M>
void DeliveryTimerT<M>::show_time() {
  // Whole seconds, rounded half away from zero; the last frame never shows below 0.
  const long seconds = std::lround(std::max(timeRemaining, 0.0f));
  if (Text* text = timetxt.get()) text->text = fmt::format("0: {}", seconds);
  if (seconds == shown_seconds_) return;
  shown_seconds_ = seconds;
  keep_time_left();
}

template <Mode M>
void DeliveryTimerT<M>::keep_time_left() {
  // Once a second is enough: after a crash the countdown goes on from the second last shown.
  Store& store = world().store();
  if (timerIsRunning && store.get_int(keys_for(M).guideplayer) == 1)
    store_delivery_time(store, M, std::max(timeRemaining, 0.0f));
}

template <Mode M>
void DeliveryTimerT<M>::Instobj() {
  Store& store = world().store();
  auto* order = OrderStoreT<M>::Instance.get();
  if (order == nullptr) {
    Log::error(fmt::format("{}: no {} to deliver from", kTypeName, OrderStoreT<M>::kTypeName));
  } else {
    GameObject* point = order->InstPos.get();
    const glm::vec3 at = point != nullptr ? point->position() : glm::vec3{};
    const glm::quat facing = point != nullptr ? point->rotation() : glm::quat{1, 0, 0, 0};
    if (point == nullptr) Log::error(fmt::format("{}: the delivery point is not set", kTypeName));

    if (store.get_int(keys_for(M).guideplayer) == 1) {
      for (const Prefab& box : order->totalPurchased_Produtcs) {
        ObjectRef copy = world().instantiate(box, at, facing);
        if (GameObject* made = copy.get()) {
          glm::vec3 p = made->position();
          if (poscal <= kLastOffsetAlongZ)
            p.z += static_cast<float>(poscal);
          else
            p.x += static_cast<float>(poscal);
          made->set_position(p);
        }
        poscal += kBoxSpacing;
      }
    } else {
      // The guide's delivery: its one box ends the guide.
      set_active(order->waitpanel, false);
      if (auto* manager = GameplayManager<M>::instance.get())
        manager->UpdateObjective(kObjectiveGuideDelivered);
      if (!order->totalPurchased_Produtcs.empty())
        world().instantiate(order->totalPurchased_Produtcs.front(), at, facing);
      store.set_int(keys_for(M).guideplayer, 1);
    }
    order->clear();
  }
  AudioManager::play(&AudioManager::errormsg);
  game_object().set_active(false);
}

template <Mode M>
void DeliveryTimerT<M>::speedup() {
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  const float energy = store.get_float(k.TotalEnergy);
  if (energy < kSpeedUpEnergy) return;
  timeRemaining = 0.0f;
  keep_time_left();  // the energy is spent: the wait must not come back after a crash
  const float left = energy - kSpeedUpEnergy;
  store.set_float(k.TotalEnergy, left);
  if (auto* manager = GameplayManager<M>::instance.get())
    if (Text* shown = manager->Energytext.get()) shown->text = format_plain(left);
}

template <Mode M>
void DeliveryTimerT<M>::_OnWatchVideo() {
  AudioManager::play(&AudioManager::CardNumber_Enter);
  const SlotId self = id();
  const RewardHandlerKey key{(std::uint64_t{self.generation} << 32) | self.index, "reward"};
  AdsManager::_rewardedAdReward.remove(key);
  const Ref<DeliveryTimerT> me(this);
  AdsManager::_rewardedAdReward.add(RewardHandler{key,
                                                  [me] {
                                                    if (DeliveryTimerT* timer = me.get())
                                                      timer->reward();
                                                  },
                                                  [me] { return static_cast<bool>(me); }});
  AdsManager::ShowRewardedAd();
}

template <Mode M>
void DeliveryTimerT<M>::reward() {
  timeRemaining = 0.0f;
  keep_time_left();
}

template <Mode M>
void DeliveryTimerT<M>::visit(FieldVisitor& v) {
  v("timeRemaining", timeRemaining);
  v("timerIsRunning", timerIsRunning);
  v("timetxt", timetxt);
  v("poscal", poscal);
  v.method("speedup", [this] { speedup(); });
  v.method("_OnWatchVideo", [this] { _OnWatchVideo(); });
  v.method("reward", [this] { reward(); });
  v.method("Instobj", [this] { Instobj(); });
}

template class DeliveryTimerT<Mode::grocery>;
template class DeliveryTimerT<Mode::electronics>;

}  // namespace sk
