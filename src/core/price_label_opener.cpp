/*
 * Brings up the price panel of the mode's gameplay manager from a shelf label, has the manager
 * fill it for the tapped shelf, and plays a sound.
 */
#include "core/price_label_opener.h"

#include "core/gameplay_manager.h"
#include "core/sound_board.h"
#include "platform/runtime/game_object.h"

namespace sk {

template <Mode M>
void PriceLabelOpenerT<M>::interact() {
  if (!open_price_panel_) return;
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  // A missing panel skips only this step; the price and the sound still follow.
  if (GameObject* panel = manager->price_panel.get()) panel->set_active(true);
  manager->show_price_of_tapped_shelf();
  SoundBoard::play(&SoundBoard::picked_sound);
}

template <Mode M>
void PriceLabelOpenerT<M>::visit(FieldVisitor& v) {
  v("open_price_panel", open_price_panel_);
  v.method("interact", [this] { interact(); });
}

template class PriceLabelOpenerT<Mode::grocery>;
template class PriceLabelOpenerT<Mode::electronics>;

}  // namespace sk
