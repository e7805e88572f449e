#pragma once
// The game's first scene: it shows the loading screen for eight seconds, makes the one
// app-open ad attempt of the start, and goes on to the main menu.
#include "platform/runtime/component.h"
#include "platform/runtime/ui/slider.h"

namespace sk {

class SplashScreen : public Component {
 public:
  static constexpr const char* kTypeName = "SplashScreen";
  static constexpr int kLoadingSeconds = 8;
  /// The app-open attempt comes in the first step after this many seconds of the eight.
  static constexpr float kAppOpenAfterSeconds = 6.0f;

  ObjectRef loading_screen;
  Ref<Slider> loading_slider;
  /// The app-open attempt has been made (once, whether or not an ad showed).
  bool ads_loaded = false;

  /// The loading screen to the main menu, then the smart banner in and the centre banner out.
  void on_enable() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
