#pragma once
// The scan of a product item the player taps on the counter.
#include "core/mode.h"

namespace sk {

template <Mode M>
class CounterItemT;

/// Hands `item` to the scene's checkout counter to be billed; logged and ignored when the
/// scene has no counter.
template <Mode M>
void scan_counter_item(CounterItemT<M>& item);

extern template void scan_counter_item<Mode::grocery>(CounterItemT<Mode::grocery>&);
extern template void scan_counter_item<Mode::electronics>(CounterItemT<Mode::electronics>&);

}  // namespace sk
