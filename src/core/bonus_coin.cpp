/*
 * Pays a fixed bonus into the wallet of the shop the template is built for, then plays the coin
 * sound.
 */
#include "core/bonus_coin.h"

#include "core/sound_board.h"
#include "core/wallet.h"

namespace sk {

template <Mode M>
void BonusCoinT<M>::add_bonus_coin() {
  Wallet(world(), M).add_bonus(kBonus);
  SoundBoard::play(&SoundBoard::coin_given_sound);
}

template <Mode M>
void BonusCoinT<M>::visit(FieldVisitor& v) {
  v.method("add_bonus_coin", [this] { add_bonus_coin(); });
}

template class BonusCoinT<Mode::grocery>;
template class BonusCoinT<Mode::electronics>;

}  // namespace sk
