#include "checkout/counter_item.h"

#include "checkout/counter_scan.h"
#include "item_motion/glide.h"
#include "platform/runtime/layer_names.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void CounterItemT<M>::dispatch_tap() {
  scan_counter_item(*this);
}

template <Mode M>
void CounterItemT<M>::glide_to(bool to_destination, ObjectRef saved) {
  destination = to_destination;
  glide = saved;
  // On its way to the bag the item crosses the ones still waiting: taps must pass through it
  // to the item the player meant.
  if (to_destination) game_object().set_layer(kIgnoreRaycastLayer);
  invoke("stop_glide", kGlideSeconds);
}

template <Mode M>
void CounterItemT<M>::stop_glide() {
  destination = false;
  world().destroy(object());
}

template <Mode M>
void CounterItemT<M>::update() {
  if (!destination) return;
  if (const GameObject* target = glide.get())
    glide_towards(game_object(), *target, world().delta_time());
}

template <Mode M>
void CounterItemT<M>::visit(FieldVisitor& v) {
  v("price_records", price_records);
  v("destination", destination);
  v("glide", glide);
  v.method("dispatch_tap", [this] { dispatch_tap(); });
  v.method("stop_glide", [this] { stop_glide(); });
}

template class CounterItemT<Mode::grocery>;
template class CounterItemT<Mode::electronics>;

}  // namespace sk
