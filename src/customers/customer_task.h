#pragma once
// A route zone: a trigger volume on the customers' route that tells a customer what to do
// there.
#include <string>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class CustomerAgentT;
template <Mode M>
class CustomerRouteT;

/// On a static trigger placed on the route. When a customer body (tag "customer") enters, the
/// zone checks its four flags in this order, each on its own:
/// 1. `stop_customer`: a customer carrying items halts, "Idle 1" (the counter stop);
/// 2. `stop_animation`: a customer carrying nothing, while the shop has stock, halts
///    for `resume_seconds` seconds, takes items playing `animation_state`, and walks on at speed 3
///    (the shelf stop);
/// 3. `lay_items`: a customer carrying items lays them on the counter, becomes the counter's
///    current customer and steps up to the bill position, turned as the zone is (the counter
///    drop);
/// 4. `switch_off_collider`: the customer's queue volume is switched off, so nobody queues behind
/// it.
template <Mode M>
class CustomerTaskT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCustomerTask" : "ElectronicsCustomerTask";
  static constexpr Mode kMode = M;
  /// Walking speed of a customer after its shelf visit, for the rest of its route.
  static constexpr float kSpeedAfterShelf = 3.0f;

  float resume_seconds = 2.0f;       // seconds a shelf visit lasts
  std::string animation_state;       // state played while taking items here
  bool stop_customer = false;        // counter stop
  bool stop_animation = false;       // shelf stop
  bool lay_items = false;            // counter drop
  bool switch_off_collider = false;  // switches the queue volume off

  void on_trigger_enter(GameObject& other) override;
  void visit(FieldVisitor& v) override;

 private:
  /// The shelf visit: halted for `resume_seconds` seconds, then walking on.
  Routine work(Ref<CustomerAgentT<M>> customer);
  void drop_at_counter(CustomerAgentT<M>& customer, const CustomerRouteT<M>& route);
};
extern template class CustomerTaskT<Mode::grocery>;
extern template class CustomerTaskT<Mode::electronics>;

}  // namespace sk
