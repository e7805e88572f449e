#pragma once
// What both menus share: the main, exit and settings panels, the loading screen, the intro
// cut-scene with the menu camera, and the exit and settings panels' buttons.
#include "platform/runtime/component.h"
#include "platform/runtime/ui/slider.h"

namespace sk {

class MenuPanels : public Component {
 public:
  ObjectRef MainMenu_Panel;
  ObjectRef ExitPanel;
  ObjectRef Setting_Panel;
  ObjectRef LoadingScreen;  // full-screen panel, shown by the loading-screen sequence
  Ref<Slider> loadingslider;
  ObjectRef cutscene_;   // plays when activated
  ObjectRef camera_obj;  // the menu's camera, off while the cut-scene plays

  /// Shows the exit question.
  void ExitPanel_();
  /// Takes the exit question away.
  void No_Exit();
  /// Quits the game.
  void Yes_Exit();
  void SettingPanel();
  void SettingPanel_off();

 protected:
  /// The shared fields and the exit and settings methods, for the menus' `visit`.
  void visit_panels(FieldVisitor& v);
};

}  // namespace sk
