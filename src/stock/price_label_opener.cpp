/*
 * Passes a tap on a price label to the scene's price panel, provided the label was armed first.
 */
#include "stock/price_label_opener.h"

#include "core/sound_board.h"
#include "platform/runtime/game_object.h"
#include "stock/price_panel.h"

namespace sk {

template <Mode M>
void PriceLabelOpenerT<M>::interact() {
  // A tap that reaches an unarmed label ends here in silence; the sound plays only once a panel
  // was found and asked to open.
  if (!open_price_panel_) return;
  PricePanelT<M>* panel = PricePanelT<M>::of_scene();
  if (panel == nullptr) return;
  panel->open_for_tapped_shelf();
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
