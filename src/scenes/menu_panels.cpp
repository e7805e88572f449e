#include "scenes/menu_panels.h"

#include "core/highlight.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

// The exit question and the settings stand in for the main panel while they are up: over it,
// their buttons and texts would lie on its own.
void MenuPanels::show_exit_panel() {
  show(main_menu_panel, false);
  show(exit_panel, true);
}

void MenuPanels::stay() {
  show(exit_panel, false);
  show(main_menu_panel, true);
}

void MenuPanels::quit() {
  Log::info("quit");
  world().request_quit();
}

void MenuPanels::show_settings() {
  show(main_menu_panel, false);
  show(settings_panel, true);
}

void MenuPanels::hide_settings() {
  show(settings_panel, false);
  show(main_menu_panel, true);
}

// This class has no visit of its own: a derived menu must call this from its visit, or none of
// these names reach the visitor.
void MenuPanels::visit_panels(FieldVisitor& v) {
  v("main_menu_panel", main_menu_panel);
  v("exit_panel", exit_panel);
  v("settings_panel", settings_panel);
  v("loading_screen", loading_screen);
  v("loading_slider", loading_slider);
  v("cut_scene", cut_scene);
  v("menu_camera", menu_camera);
  v.method("show_exit_panel", [this] { show_exit_panel(); });
  v.method("stay", [this] { stay(); });
  v.method("quit", [this] { quit(); });
  v.method("show_settings", [this] { show_settings(); });
  v.method("hide_settings", [this] { hide_settings(); });
}

}  // namespace sk
