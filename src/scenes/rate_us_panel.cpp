/*
 * Runs the two buttons of a rate panel: rating stores the answer, opens the store page and hides
 * the panel after a short delay, while cancelling hides it at once and stores nothing.
 */
#include "scenes/rate_us_panel.h"

#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/web_browser.h"
#include "scenes/sound_board.h"
#include "scenes/web_pages.h"

namespace sk {

void RatesUsPanel::awake() {
  url = web_page_addresses().game_store_page;
}

void RatesUsPanel::_OnRateClick() {
  // Shared by both shops: rating once stops the offer in either.
  world().store().set_string(keys_for(Mode::grocery).RateUs, "Yes");
  AudioManager::play(&AudioManager::CardNumber_Enter);
  open_web_page(url);
  // The delayed call goes by name, so this string has to match the one registered in visit.
  invoke("HidePanel", kHideAfterRateSeconds);
}

void RatesUsPanel::_OnCancle() {
  AudioManager::play(&AudioManager::CardNumber_Enter);
  HidePanel();
}

void RatesUsPanel::HidePanel() {
  game_object().set_active(false);
}

void RatesUsPanel::visit(FieldVisitor& v) {
  v.method("_OnRateClick", [this] { _OnRateClick(); });
  v.method("_OnCancle", [this] { _OnCancle(); });
  v.method("HidePanel", [this] { HidePanel(); });
}

}  // namespace sk
