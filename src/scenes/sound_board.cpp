#include "scenes/sound_board.h"

#include "platform/runtime/world.h"

namespace sk {

void AudioManager::play(Source source) {
  AudioManager* board = Instanced.get();
  if (board == nullptr) return;
  if (AudioSource* s = (board->*source).get()) s->play();
}

void AudioManager::awake() {
  // One board serves the whole run. Each gameplay scene brings its own, so a board that finds
  // one already alive switches itself off before its sources wake (and play) and goes.
  if (const AudioManager* alive = Instanced.get(); alive != nullptr && alive != this) {
    game_object().set_active(false);
    world().destroy(object());
    return;
  }
  Instanced = Ref<AudioManager>(this);
}

void AudioManager::start() {
  world().dont_destroy_on_load(object());
}

void AudioManager::visit(FieldVisitor& v) {
  v("bgSound", bgSound);
  v("PlaceFruit", PlaceFruit);
  v("Cashgiven", Cashgiven);
  v("CoinsGiven", CoinsGiven);
  v("CollectPurchase_Fruit", CollectPurchase_Fruit);
  v("PayMentComplete", PayMentComplete);
  v("CardNumber_Enter", CardNumber_Enter);
  v("CarPaymentComplete", CarPaymentComplete);
  v("Clear_", Clear_);
  v("errormsg", errormsg);
  v("picked_", picked_);
  v("throw_", throw_);
  v("changeprice", changeprice);
}

}  // namespace sk
