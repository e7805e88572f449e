/*
 * Opens the order store on a tap and plays a sound when it does. Once the guide is over the tap
 * needs only the store; during the guide it must come at the order_stock step, and the guide then
 * advances from there.
 */
#include "stock/laptop.h"

#include "core/gameplay_manager.h"
#include "core/sound_board.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/order_store.h"

namespace sk {

template <Mode M>
void LaptopT<M>::interact() {
  auto* store = OrderStoreT<M>::instance.get();
  if (store == nullptr) {
    Log::error(fmt::format("{}: no {} in the scene", kTypeName, OrderStoreT<M>::kTypeName));
    return;
  }
  const bool guide = world().store().get_int(keys_for(M).guide_over) != 1;
  if (guide) {
    auto* manager = GameplayManager<M>::instance.get();
    // A tap at another step leaves early, so neither the store, the guide nor the sound reacts.
    if (manager == nullptr || !manager->guide.is_at(GuideStep::order_stock)) return;
    store->open_store();
    manager->guide.advance_from(GuideStep::order_stock);
  } else {
    store->open_store();
  }
  SoundBoard::play(&SoundBoard::picked_sound);
}

template <Mode M>
void LaptopT<M>::visit(FieldVisitor& v) {
  v.method("interact", [this] { interact(); });
}

template class LaptopT<Mode::grocery>;
template class LaptopT<Mode::electronics>;

}  // namespace sk
