/*
 * Copies the promoted page's address from the settings in awake, overwriting any earlier url,
 * hides the object on enable while the promotion switch is off, and opens that address on request.
 */
#include "scenes/game_promotion.h"

#include "monetisation/ad_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/services/web_browser.h"
#include "scenes/web_pages.h"

namespace sk {

void GamePromotion::awake() {
  url = web_page_addresses().promoted_game_page;
}

void GamePromotion::on_enable() {
  if (!AdManager::promo_enabled) game_object().set_active(false);
}

void GamePromotion::open_promotion() {
  open_web_page(url);
}

void GamePromotion::visit(FieldVisitor& v) {
  v.method("open_promotion", [this] { open_promotion(); });
}

}  // namespace sk
