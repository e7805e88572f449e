/*
 * Supplies the play and page buttons of a menu that otherwise relies on its base class for panels
 * and loading-screen references.
 */
#include "scenes/menu_handler.h"

#include "platform/services/web_browser.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

// Neither reads nor writes the store, so the first press and later ones take the same route.
void MenuHandler::PLayGame() {
  start_loading_screen(*this, kGpHandlerScene,
                       default_loading_screen(LoadingScreen, loadingslider));
}

// Their address is empty, so the opener refuses them.
void MenuHandler::RateUs() {
  open_web_page({});
}
void MenuHandler::MoreGames() {
  open_web_page({});
}
void MenuHandler::PrivcyPolicy() {
  open_web_page({});
}

void MenuHandler::visit(FieldVisitor& v) {
  visit_panels(v);
  v.method("PLayGame", [this] { PLayGame(); });
  v.method("RateUs", [this] { RateUs(); });
  v.method("MoreGames", [this] { MoreGames(); });
  v.method("PrivcyPolicy", [this] { PrivcyPolicy(); });
}

}  // namespace sk
