/*
 * Turns a tap on a held-out payment prop into the matching panel on the counter, then hides the
 * prop.
 */
#include "checkout/payment_prop.h"

#include "checkout/cash_counter.h"
#include "core/sound_board.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void PaymentPropT<M>::dispatch_tap() {
  CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
    return;
  }
  // The tapped prop's own flag picks the panel; the counter's payment_method is not consulted.
  if (pays_cash) {
    counter->show_cash_panel();
    SoundBoard::play(&SoundBoard::key_sound);
  } else {
    counter->show_card_panel();
    SoundBoard::play(&SoundBoard::picked_sound);
  }
  // Reached only when a counter was found; the early return above leaves the prop active.
  game_object().set_active(false);
}

template <Mode M>
void PaymentPropT<M>::visit(FieldVisitor& v) {
  v("pays_cash", pays_cash);
  v.method("dispatch_tap", [this] { dispatch_tap(); });
}

template class PaymentPropT<Mode::grocery>;
template class PaymentPropT<Mode::electronics>;

}  // namespace sk
