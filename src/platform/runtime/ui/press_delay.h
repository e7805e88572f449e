#pragma once
#include "platform/runtime/component.h"

namespace sk {

/// On a panel that comes up by itself (an offer, a rating request, a bonus): for `seconds`
/// after it is shown, a press that begins on it is taken by nobody, so a tap meant for what
/// was there a moment before does not answer it. (A press that began before it was shown
/// already belongs to what was under the finger then.)
class PressDelay : public Component {
 public:
  static constexpr const char* kTypeName = "PressDelay";
  float seconds = 0.5f;

  /// Whether the panel has not been shown long enough to take a press.
  bool is_settling() const;

  void on_enable() override;
  void visit(FieldVisitor& v) override { v("seconds", seconds); }

 private:
  double shown_at_ = 0.0;
};

/// Whether `control` sits on a panel that has just come up (see PressDelay).
bool is_on_settling_panel(const GameObject& control);

}  // namespace sk
