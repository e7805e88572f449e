#pragma once
// Saving the shop and leaving the gameplay scene: pause, restart and home, behind the
// loading screen and the interstitial.
#include <string>

#include "core/gameplay_manager.h"
#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/ui/slider.h"

namespace sk {

/// The scene and save file the save-game package writes for this gameplay scene.
struct SaveTarget {
  SceneInfo scene;
  std::string save_file;
};

/// Sits beside the gameplay manager. Nothing is saved while the guide runs.
template <Mode M>
class SceneExitsT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GrocerySceneExits" : "ElectronicsSceneExits";
  static constexpr Mode kMode = M;

  ObjectRef save_manager;  // the object with the save-game manager
  ObjectRef loading_screen;
  Ref<Slider> loading_slider;

  /// The gameplay scene and its save file; taken when the scene starts after the guide, or at
  /// the first save once the guide has ended.
  SaveTarget save_target;

  /// Writes the save-game snapshot of the save target scene.
  void save_shop();
  /// The pause button: saves once the guide is over.
  void pause();
  /// The restart button: saves once the guide is over, asks for an interstitial, then reloads
  /// this mode's gameplay scene behind the loading screen.
  void restart();
  /// The home button: the same, back to the main menu.
  void go_home();

  /// The gameplay scene shows the centre banner and hides the smart one.
  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  bool guide_running() const;
  void take_save_target();
  void leave_scene(std::string scene);
};
extern template class SceneExitsT<Mode::grocery>;
extern template class SceneExitsT<Mode::electronics>;

/// The scene exits beside `manager`; the scene must have them.
template <Mode M>
SceneExitsT<M>& exits_of(GameplayManager<M>& manager) {
  return component_beside<SceneExitsT<M>>(manager);
}

}  // namespace sk
