/*
 * Passes a tapped counter item to the counter of the same mode, which decides whether to bill it.
 */
#include "checkout/counter_scan.h"

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void scan_counter_item(CounterItemT<M>& item) {
  CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene to scan it", CounterItemT<M>::kTypeName,
                           item.game_object().name(), CashCounterT<M>::kTypeName));
    return;
  }
  counter->scan(item);
}

// The template body is visible only here, so both modes are instantiated here; otherwise
// CounterItemT::dispatch_tap would not link.
template void scan_counter_item<Mode::grocery>(CounterItemT<Mode::grocery>&);
template void scan_counter_item<Mode::electronics>(CounterItemT<Mode::electronics>&);

}  // namespace sk
