#include "core/bonus_coin.h"

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void BonusCoinT<M>::add_bonus_coin() {
  Store& store = world().store();
  const float cash = store.get_float(keys_for(M).cash) + kBonus;
  store.set_float(keys_for(M).cash, cash);
  if (GameplayManager<M>* manager = GameplayManager<M>::instance.get())
    if (Text* shown = manager->cash_text.get()) shown->text = format_cash(cash);
  SoundBoard::play(&SoundBoard::coin_given_sound);
}

template <Mode M>
void BonusCoinT<M>::visit(FieldVisitor& v) {
  v.method("add_bonus_coin", [this] { add_bonus_coin(); });
}

template class BonusCoinT<Mode::grocery>;
template class BonusCoinT<Mode::electronics>;

}  // namespace sk
