#include "core/bonus_coin.h"

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void BonusCoinT<M>::cashupdate_bouns() {
  Store& store = world().store();
  const float cash = store.get_float(keys_for(M).Totalcash) + kBonus;
  store.set_float(keys_for(M).Totalcash, cash);
  if (GameplayManager<M>* manager = GameplayManager<M>::instance.get())
    if (Text* shown = manager->Totalcash.get()) shown->text = format_cash(cash);
  AudioManager::play(&AudioManager::CoinsGiven);
}

template <Mode M>
void BonusCoinT<M>::visit(FieldVisitor& v) {
  v.method("cashupdate_bouns", [this] { cashupdate_bouns(); });
}

template class BonusCoinT<Mode::grocery>;
template class BonusCoinT<Mode::electronics>;

}  // namespace sk
