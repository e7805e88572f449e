#pragma once
// A checkpoint of the electronics intro: a trigger volume that, when the player reaches it,
// opens the next checkpoint and takes one step of the intro.
#include "platform/runtime/component.h"

namespace sk {

/// On contact with an object tagged "Player": activates `NextPoint` when it is set, then acts on
/// the first flag set, in the order declared, through the intro's controller, and deactivates
/// itself, so it fires once. A checkpoint with no flag set only opens `NextPoint` and stays.
class PurchasePoint : public Component {
 public:
  static constexpr const char* kTypeName = "PurchasePoint";
  static constexpr const char* kPlayerTag = "Player";

  bool GetIncar = false;
  bool GetOutcar = false;
  bool Talk = false;
  bool DoorOpen = false;
  bool Shlefbuy = false;
  bool CashCounterBuy = false;
  bool LaptoptabelBuy = false;
  bool EndCutscene = false;
  ObjectRef NextPoint;

  void on_trigger_enter(GameObject& other) override;
  void visit(FieldVisitor& v) override;

 private:
  /// Takes the step of the first flag set; false when none is.
  bool act();
};

}  // namespace sk
