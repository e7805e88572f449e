#include "interaction/item_motion_counter_item.h"

#include "checkout/counter_scan.h"
#include "interaction/item_motion_glide.h"
#include "platform/runtime/layers.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void CounterItemT<M>::PickUp_Item() {
  scan_counter_item(*this);
}

template <Mode M>
void CounterItemT<M>::movement(bool valuess, ObjectRef saved) {
  transform_ = valuess;
  movepos = saved;
  // On its way to the bag the item crosses the ones still waiting: taps must pass through it
  // to the item the player meant.
  if (valuess) game_object().set_layer(kIgnoreRaycastLayer);
  invoke("waiedd", kGlideSeconds);
}

template <Mode M>
void CounterItemT<M>::waiedd() {
  transform_ = false;
  world().destroy(object());
}

template <Mode M>
void CounterItemT<M>::update() {
  if (!transform_) return;
  if (const GameObject* target = movepos.get())
    glide_towards(game_object(), *target, world().delta_time());
}

template <Mode M>
void CounterItemT<M>::visit(FieldVisitor& v) {
  v("itemprices", itemprices);
  v("transform_", transform_);
  v("movepos", movepos);
  v.method("PickUp_Item", [this] { PickUp_Item(); });
  v.method("waiedd", [this] { waiedd(); });
}

template class CounterItemT<Mode::grocery>;
template class CounterItemT<Mode::electronics>;

}  // namespace sk
