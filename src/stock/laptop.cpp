#include "stock/laptop.h"

#include "core/gameplay_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"
#include "stock/order_store.h"

namespace sk {

template <Mode M>
void LaptopT<M>::IntractWith_() {
  auto* store = OrderStoreT<M>::Instance.get();
  if (store == nullptr) {
    Log::error(fmt::format("{}: no {} in the scene", kTypeName, OrderStoreT<M>::kTypeName));
    return;
  }
  const bool guide = world().store().get_int(keys_for(M).guideplayer) != 1;
  if (guide) {
    auto* manager = GameplayManager<M>::instance.get();
    if (manager == nullptr || manager->guiditeration != kGuideStep) return;
    store->storeopen();
    manager->guiditeration = kGuideStepAfter;
  } else {
    store->storeopen();
  }
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void LaptopT<M>::visit(FieldVisitor& v) {
  v.method("IntractWith_", [this] { IntractWith_(); });
}

template class LaptopT<Mode::grocery>;
template class LaptopT<Mode::electronics>;

}  // namespace sk
