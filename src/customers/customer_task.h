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
/// 1. `stopcustomer`: a customer carrying items halts, "Idle 1" (the counter stop);
/// 2. `stopcustomer_Animation`: a customer carrying nothing, while the shop has stock, halts
///    for `timeresume` seconds, takes items playing `Animationname`, and walks on at speed 3
///    (the shelf stop);
/// 3. `placeproduc`: a customer carrying items lays them on the counter, becomes the counter's
///    current customer and steps up to the bill position, turned as the zone is (the counter
///    drop);
/// 4. `offcollider`: the customer's queue volume is switched off, so nobody queues behind it.
template <Mode M>
class CustomerTaskT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "AI_taskHandler" : "AI_taskHandlerElec";
  static constexpr Mode kMode = M;
  /// Walking speed of a customer after its shelf visit, for the rest of its route.
  static constexpr float kSpeedAfterShelf = 3.0f;
  /// The guide's objective once a customer has laid its items on the counter.
  static constexpr int kObjectiveScanItems = 6;

  float timeresume = 2.0f;              // seconds a shelf visit lasts
  std::string Animationname;            // state played while taking items here
  bool stopcustomer = false;            // counter stop
  bool stopcustomer_Animation = false;  // shelf stop
  bool placeproduc = false;             // counter drop
  bool offcollider = false;             // switches the queue volume off

  void on_trigger_enter(GameObject& other) override;
  void visit(FieldVisitor& v) override;

 private:
  /// The shelf visit: halted for `timeresume` seconds, then walking on.
  Routine worktime(Ref<CustomerAgentT<M>> customer);
  void drop_at_counter(CustomerAgentT<M>& customer, const CustomerRouteT<M>& route);
};

using AI_taskHandler = CustomerTaskT<Mode::grocery>;
using AI_taskHandlerElec = CustomerTaskT<Mode::electronics>;

extern template class CustomerTaskT<Mode::grocery>;
extern template class CustomerTaskT<Mode::electronics>;

}  // namespace sk
