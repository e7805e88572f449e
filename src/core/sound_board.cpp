#include "core/sound_board.h"

#include "platform/runtime/world.h"

namespace sk {

void SoundBoard::play(Source source) {
  SoundBoard* board = instance.get();
  if (board == nullptr) return;
  if (AudioSource* s = (board->*source).get()) s->play();
}

void SoundBoard::awake() {
  // One board serves the whole run. Each gameplay scene brings its own, so a board that finds
  // one already alive switches itself off before its sources wake (and play) and goes.
  if (const SoundBoard* alive = instance.get(); alive != nullptr && alive != this) {
    game_object().set_active(false);
    world().destroy(object());
    return;
  }
  instance = Ref<SoundBoard>(this);
}

void SoundBoard::start() {
  world().dont_destroy_on_load(object());
}

void SoundBoard::visit(FieldVisitor& v) {
  v("background_sound", background_sound);
  v("place_item_sound", place_item_sound);
  v("note_given_sound", note_given_sound);
  v("coin_given_sound", coin_given_sound);
  v("collect_sound", collect_sound);
  v("cash_payment_sound", cash_payment_sound);
  v("key_sound", key_sound);
  v("card_payment_sound", card_payment_sound);
  v("clear_sound", clear_sound);
  v("error_sound", error_sound);
  v("picked_sound", picked_sound);
  v("throw_sound", throw_sound);
  v("price_changed_sound", price_changed_sound);
}

}  // namespace sk
