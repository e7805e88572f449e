/*
 * Adds the five checkout component types to the registry, once per mode, through one shared
 * template, so both modes get the same set.
 */
#include "checkout/checkout_components.h"

#include "checkout/card_terminal.h"
#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/money_mover.h"
#include "checkout/payment_prop.h"
#include "platform/runtime/component_type.h"

namespace sk {
namespace {
// A type added here reaches both modes through the two calls below.
template <Mode M>
void register_mode(ComponentRegistry& registry) {
  registry.add<CashCounterT<M>>();
  registry.add<PaymentPropT<M>>();
  registry.add<MoneyMoverT<M>>();
  registry.add<CardTerminalT<M>>();
  registry.add<CounterItemT<M>>();
}
}  // namespace

void register_checkout_components(ComponentRegistry& registry) {
  register_mode<Mode::grocery>(registry);
  register_mode<Mode::electronics>(registry);
}

}  // namespace sk
