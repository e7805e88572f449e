#pragma once
// A checkpoint of the electronics intro: a trigger volume that, when the player reaches it,
// opens the next checkpoint and takes one step of the intro.
#include "platform/runtime/component.h"

namespace sk {

/// On contact with an object tagged "Player": activates `next_point` when it is set, then acts on
/// the first flag set, in the order declared, through the intro's controller, and deactivates
/// itself, so it fires once. A checkpoint with no flag set only opens `next_point` and stays.
class PurchasePoint : public Component {
 public:
  static constexpr const char* kTypeName = "PurchasePoint";
  static constexpr const char* kPlayerTag = "Player";

  bool get_in_car = false;
  bool get_out_of_car = false;
  bool talk = false;
  bool open_door = false;
  bool buy_shelf = false;
  bool buy_counter = false;
  bool buy_laptop_table = false;
  bool end_intro = false;
  ObjectRef next_point;

  void on_trigger_enter(GameObject& other) override;
  void visit(FieldVisitor& v) override;

 private:
  /// Takes the step of the first flag set; false when none is.
  bool act();
};

}  // namespace sk
