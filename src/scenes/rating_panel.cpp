/*
 * Handles the rate panel's buttons, both of which end in hide_panel: cancelling calls it directly,
 * rating only after the answer is stored and the page has been asked for.
 */
#include "scenes/rating_panel.h"

#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/web_browser.h"
#include "scenes/sound_board.h"
#include "scenes/web_pages.h"

namespace sk {

void RatingPanel::awake() {
  url = web_page_addresses().game_store_page;
}

void RatingPanel::_OnRateClick() {
  // Shared by both shops: rating once stops the offer in either.
  world().store().set_string(keys_for(Mode::grocery).rated, "Yes");
  SoundBoard::play(&SoundBoard::key_sound);
  open_web_page(url);
  // Scheduled by the name that visit registers; renaming one without the other breaks the link.
  invoke("hide_panel", kHideAfterRateSeconds);
}

void RatingPanel::_OnCancle() {
  SoundBoard::play(&SoundBoard::key_sound);
  hide_panel();
}

void RatingPanel::hide_panel() {
  game_object().set_active(false);
}

void RatingPanel::visit(FieldVisitor& v) {
  v.method("_OnRateClick", [this] { _OnRateClick(); });
  v.method("_OnCancle", [this] { _OnCancle(); });
  v.method("hide_panel", [this] { hide_panel(); });
}

}  // namespace sk
