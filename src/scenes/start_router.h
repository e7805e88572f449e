#pragma once
// The start router of the second entry route: the electronics intro until it has been seen,
// then the second menu.
#include "platform/runtime/component.h"
#include "platform/runtime/ui/slider.h"

namespace sk {

class StartRouter : public Component {
 public:
  static constexpr const char* kTypeName = "StartRouter";

  ObjectRef loading_screen;
  Ref<Slider> loading_slider;

  /// The loading screen to "MenuManager" once "StartSceneElec" is set, else to the intro.
  void on_enable() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
