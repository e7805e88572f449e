/*
 * Keeps the promoted page's address from waking onwards, hides its object if the promotion switch
 * is off at enabling, and opens the address on a click.
 */
#include "scenes/in_game_promo.h"

#include "monetisation/ads_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/services/web_browser.h"
#include "scenes/web_pages.h"

namespace sk {

void InGamePromo::awake() {
  url = web_page_addresses().promoted_game_page;
}

void InGamePromo::on_enable() {
  if (!AdsManager::_promoEnabler) game_object().set_active(false);
}

void InGamePromo::OnClick() {
  open_web_page(url);
}

void InGamePromo::visit(FieldVisitor& v) {
  v.method("OnClick", [this] { OnClick(); });
}

}  // namespace sk
