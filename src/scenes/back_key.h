#pragma once
// Escape (the phone's back) does what the pause button and the pause panel's Resume do: it
// opens the pause panel, or closes it when it is open. It presses the shown button, as a finger
// would, so each scene's pause keeps its own rules.
#include "platform/runtime/component.h"

namespace sk {

/// Sits on the root of a scene's buttons (the shops' HUD, the purchase intro's canvas) and
/// looks for a shown "Resume", then a shown "Pause", under it.
class BackKey : public Component {
 public:
  static constexpr const char* kTypeName = "BackKey";

  void update() override;
};

}  // namespace sk
