#pragma once
// A customer's behaviour: what its body does at the zones along its route, at the shelf and at
// the counter.
#include <string>
#include <string_view>
#include <vector>

#include "checkout/counter_customer.h"
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

class SplineFollower;
template <Mode M>
class CustomerRouteT;
template <Mode M>
class ShelfManagerT;
template <Mode M>
class GameplayManager;

/// On the customer body (tag "customer", the root's first child), with its trigger collider,
/// route follower and animator. By the tag of what its trigger meets:
/// - enters "getshelf": remembers that shelf group zone as `shelf_group`;
/// - enters "destroycustomer": destroys the customer root;
/// - enters "stop" (another customer's queue volume): halts, "Idle";
/// - leaves "stop": walks on 1 second later, "Walk", whatever had halted it, except at the
///   counter: the customer the counter is serving stays until the counter sends it on, even
///   when the line it stood in moves off meanwhile.
/// Route zones (`CustomerTaskT`) call `enter_zone` and `lay_item`; the counter calls the
/// `CounterCustomer` operations.
template <Mode M>
class CustomerAgentT : public Component, public CounterCustomer {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCustomerAgent" : "ElectronicsCustomerAgent";
  static constexpr Mode kMode = M;
  /// Seconds between leaving a queue volume and walking on.
  static constexpr float kQueueResumeDelay = 1.0f;
  /// A shelf holding at least this many items gives 1 to this many.
  static constexpr int kMostItemsTaken = 3;
  /// Payment props; the one held out is drawn uniformly from them.
  static constexpr int kPaymentWays = 3;

  std::vector<ObjectRef> payment_props;  // payment props, inactive until payment
  ObjectRef stop_zone;                   // this customer's queue volume
  int most_items_to_take = 0;            // items to take from a shelf of fewer than 3, minus 1
  Ref<CustomerRouteT<M>> route_state;    // the root's route state; found on the parent if unset
  ObjectRef shelf_group;                 // the last shelf group zone passed
  std::string product_name;              // the product taken

  /// Takes items from the first shelf of the remembered group that holds any, playing
  /// `play_animation` for each: 1 to 3 from a shelf of 3 or more, otherwise `most_items_to_take` +
  /// 1, never more than the shelf holds. Each item taken leaves the shelf from the top and the
  /// shelf's stored count is written. An empty group: "Idle" and nothing taken.
  void enter_zone(const std::string& play_animation);
  /// Lays the items taken on the counter's item spots, as the counter's items of the product.
  /// A product the mode does not sell lays nothing.
  void lay_item();

  // What the counter asks of its customer.
  int items_to_pay_for() const override;
  void play_state(std::string_view state) override;
  /// Draws the counter's `payment_method` (0, 1 or 2) and holds out that payment prop.
  void show_payment_prop() override;
  void resume_route() override;

  /// Halts the route follower with no time limit.
  void pause_route();
  /// Halts at the counter ("Idle 1") until the counter sends the customer on (`resume_route`).
  void halt_at_counter();
  bool halted_at_counter() const { return at_counter_; }
  /// The root's route state, or null (logged when the scene data lacks it).
  CustomerRouteT<M>* route() const;
  /// The body's route follower, or null.
  SplineFollower* follower() const;

  void awake() override;
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;
  void visit(FieldVisitor& v) override;

 private:
  Routine resume_walk();
  bool at_counter_ = false;
  ShelfManagerT<M>* first_stocked_shelf() const;
  int items_to_take(const ShelfManagerT<M>& shelf);
  void take_top_item(ShelfManagerT<M>& shelf, const std::string& anim, GameplayManager<M>* manager);
};
extern template class CustomerAgentT<Mode::grocery>;
extern template class CustomerAgentT<Mode::electronics>;

}  // namespace sk
