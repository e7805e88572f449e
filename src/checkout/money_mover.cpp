#include "checkout/money_mover.h"

#include "checkout/cash_counter.h"
#include "interaction/item_motion_glide.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void MoneyMoverT<M>::on_enable() {
  transform_ = true;
  invoke("waiedd", kGlideSeconds);
}

template <Mode M>
void MoneyMoverT<M>::waiedd() {
  transform_ = false;
}

template <Mode M>
void MoneyMoverT<M>::update() {
  if (!transform_) return;
  const CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (counter == nullptr) return;
  if (const GameObject* spot = counter->tray_spot_for(cashed))
    glide_towards(game_object(), *spot, world().delta_time());
}

template <Mode M>
void MoneyMoverT<M>::visit(FieldVisitor& v) {
  v("transform_", transform_);
  v("cashed", cashed);
  v.method("waiedd", [this] { waiedd(); });
}

template class MoneyMoverT<Mode::grocery>;
template class MoneyMoverT<Mode::electronics>;

}  // namespace sk
