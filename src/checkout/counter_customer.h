#pragma once
// What the checkout counter asks of the customer it serves. The customer's body component
// implements it; the counter finds it on the body it was handed (`current_customer`).
#include <string_view>

namespace sk {

class GameObject;

/// The customer standing at the counter, as the counter sees it.
class CounterCustomer {
 public:
  /// Animation states the counter plays on the customer.
  static constexpr std::string_view kGivenCashState = "Given cash";
  static constexpr std::string_view kWaitState = "Idle 1";
  static constexpr std::string_view kWalkState = "Walk";

  /// How many items the customer laid on the counter; the bill is complete when that many
  /// have been scanned.
  virtual int items_to_pay_for() const = 0;
  /// Plays a named animation state on the customer's body.
  virtual void play_state(std::string_view state) = 0;
  /// Chooses how to pay (the counter's `payment_method`) and holds out that payment
  /// prop.
  virtual void show_payment_prop() = 0;
  /// Paid: the customer walks on along its route.
  virtual void resume_route() = 0;

 protected:
  CounterCustomer() = default;
  CounterCustomer(const CounterCustomer&) = default;
  CounterCustomer& operator=(const CounterCustomer&) = default;
  ~CounterCustomer() = default;
};

/// The customer behaviour on `body`, or null when none of its components is one.
CounterCustomer* counter_customer_on(const GameObject& body);

}  // namespace sk
