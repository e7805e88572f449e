/*
 * Runs the two answers to the rating offer: accepting stores it and opens the page, declining
 * stores nothing, and both end in `hide_panel`.
 */
#include "scenes/rating_panel.h"

#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/web_browser.h"
#include "scenes/web_pages.h"

namespace sk {

void RatingPanel::awake() {
  url = web_page_addresses().game_store_page;
}

void RatingPanel::rate_now() {
  // Shared by both shops: rating once stops the offer in either.
  world().store().set_string(keys_for(Mode::grocery).rated, "Yes");
  SoundBoard::play(&SoundBoard::key_sound);
  open_web_page(url);
  // The string has to stay the same as the name `visit` gives `hide_panel`, since the call goes by
  // name.
  invoke("hide_panel", kHideAfterRateSeconds);
}

void RatingPanel::decline_rating() {
  SoundBoard::play(&SoundBoard::key_sound);
  hide_panel();
}

void RatingPanel::hide_panel() {
  game_object().set_active(false);
}

void RatingPanel::visit(FieldVisitor& v) {
  v.method("rate_now", [this] { rate_now(); });
  v.method("decline_rating", [this] { decline_rating(); });
  v.method("hide_panel", [this] { hide_panel(); });
}

}  // namespace sk
