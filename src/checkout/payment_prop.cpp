#include "checkout/payment_prop.h"

#include "checkout/cash_counter.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void PaymentPropT<M>::PickUp_Item() {
  CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
    return;
  }
  if (cardorcash) {
    counter->cashpay();
    AudioManager::play(&AudioManager::CardNumber_Enter);
  } else {
    counter->carpay();
    AudioManager::play(&AudioManager::picked_);
  }
  game_object().set_active(false);
}

template <Mode M>
void PaymentPropT<M>::visit(FieldVisitor& v) {
  v("cardorcash", cardorcash);
  v.method("PickUp_Item", [this] { PickUp_Item(); });
}

template class PaymentPropT<Mode::grocery>;
template class PaymentPropT<Mode::electronics>;

}  // namespace sk
