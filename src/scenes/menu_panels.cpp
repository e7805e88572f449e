#include "scenes/menu_panels.h"

#include "interaction/highlight.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

void MenuPanels::ExitPanel_() {
  show(ExitPanel, true);
}

void MenuPanels::No_Exit() {
  show(ExitPanel, false);
}

void MenuPanels::Yes_Exit() {
  Log::info("quit");
  world().request_quit();
}

void MenuPanels::SettingPanel() {
  show(Setting_Panel, true);
}

void MenuPanels::SettingPanel_off() {
  show(Setting_Panel, false);
}

void MenuPanels::visit_panels(FieldVisitor& v) {
  v("MainMenu_Panel", MainMenu_Panel);
  v("ExitPanel", ExitPanel);
  v("Setting_Panel", Setting_Panel);
  v("LoadingScreen", LoadingScreen);
  v("loadingslider", loadingslider);
  v("cutscene_", cutscene_);
  v("camera_obj", camera_obj);
  v.method("ExitPanel_", [this] { ExitPanel_(); });
  v.method("No_Exit", [this] { No_Exit(); });
  v.method("Yes_Exit", [this] { Yes_Exit(); });
  v.method("SettingPanel", [this] { SettingPanel(); });
  v.method("SettingPanel_off", [this] { SettingPanel_off(); });
}

}  // namespace sk
