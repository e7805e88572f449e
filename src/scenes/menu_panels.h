#pragma once
// What both menus share: the main, exit and settings panels, the loading screen, the intro
// cut-scene with the menu camera, and the exit and settings panels' buttons.
#include "platform/runtime/component.h"
#include "platform/runtime/ui/slider.h"

namespace sk {

class MenuPanels : public Component {
 public:
  ObjectRef main_menu_panel;
  ObjectRef exit_panel;
  ObjectRef settings_panel;
  ObjectRef loading_screen;  // full-screen panel, shown by the loading-screen sequence
  Ref<Slider> loading_slider;
  ObjectRef cut_scene;    // plays when activated
  ObjectRef menu_camera;  // the menu's camera, off while the cut-scene plays

  /// Shows the exit question.
  void show_exit_panel();
  /// Takes the exit question away.
  void stay();
  /// Quits the game.
  void quit();
  void show_settings();
  void hide_settings();

 protected:
  /// The shared fields and the exit and settings methods, for the menus' `visit`.
  void visit_panels(FieldVisitor& v);
};

}  // namespace sk
