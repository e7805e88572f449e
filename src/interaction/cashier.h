#pragma once
// The cashier the player can hire: a person at the till who serves the customers as the player
// does, through the counter's own scan, payment props and panel buttons, while the player is
// elsewhere in the shop.
#include "core/mode.h"
#include "interaction/cashier_moves.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class CashCounterT;

/// One per gameplay scene. Hired (the roster's stored key), a body walks in from `entrance`
/// to `post` beside the counter station and serves the till at a person's pace; let go, it
/// walks out again. A shop restarted with its cashier hired finds it where it was.
template <Mode M>
class CashierT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCashier" : "ElectronicsCashier";
  static constexpr Mode kMode = M;

  Prefab body;               // the staff body template
  ObjectRef post;            // where it stands at the till, facing the counter
  ObjectRef entrance;        // where it comes in and leaves
  float walk_speed = 1.4f;   // metres a second
  float act_seconds = 0.6f;  // between two things it does at the till
  ObjectRef staff_body;      // the body while it is in the shop
  /// The body's tag, by which a restored shop finds it again.
  static constexpr const char* kBodyTag = "cashier";

  /// What the cashier sees at the till now.
  TillView look_at_till() const;

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  enum class Going { nowhere, to_post, out };
  void walk(float dt);
  void act(CashCounterT<M>& counter, TillMove move);
  void scan_next_item(CashCounterT<M>& counter);
  void take_payment();
  void give_change(CashCounterT<M>& counter);
  void type_bill(CashCounterT<M>& counter);

  Going going_ = Going::nowhere;
  double next_act_at_ = 0.0;
};
extern template class CashierT<Mode::grocery>;
extern template class CashierT<Mode::electronics>;

}  // namespace sk
