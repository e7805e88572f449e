#include "core/price_label_opener.h"

#include "core/gameplay_manager.h"
#include "platform/runtime/game_object.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void PriceLabelOpenerT<M>::IntractWith_() {
  if (!intract_) return;
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  if (GameObject* panel = manager->SetItemPrice_Panel.get()) panel->set_active(true);
  manager->SaveShelf_();
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void PriceLabelOpenerT<M>::visit(FieldVisitor& v) {
  v("intract_", intract_);
  v.method("IntractWith_", [this] { IntractWith_(); });
}

template class PriceLabelOpenerT<Mode::grocery>;
template class PriceLabelOpenerT<Mode::electronics>;

}  // namespace sk
