/*
 * Gives this menu its own play target and page buttons, while the panels and their buttons come
 * from the base class.
 */
#include "scenes/menu_buttons.h"

#include "platform/services/web_browser.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_names.h"

namespace sk {

void MenuButtons::play() {
  // No mode or intro flag is consulted, so each press asks for the same scene.
  start_loading_screen(*this, kGpHandlerScene,
                       default_loading_screen(loading_screen, loading_slider));
}

// Their address is empty, so the opener refuses them.
void MenuButtons::rate_game() {
  open_web_page({});
}
void MenuButtons::more_games() {
  open_web_page({});
}
void MenuButtons::privacy_policy() {
  open_web_page({});
}

void MenuButtons::visit(FieldVisitor& v) {
  visit_panels(v);
  v.method("play", [this] { play(); });
  v.method("rate_game", [this] { rate_game(); });
  v.method("more_games", [this] { more_games(); });
  v.method("privacy_policy", [this] { privacy_policy(); });
}

}  // namespace sk
