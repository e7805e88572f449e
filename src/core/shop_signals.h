#pragma once
// What the shop's lower components tell the ones above them, one set per mode and per world, so
// every world (every test) starts with no listeners.
#include "core/mode.h"
#include "core/signal.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
struct ShopSignals {
  /// The shop may want customers now: the shelves were stocked, the sign turned, or a customer
  /// paid. Whoever brings customers checks for itself that the shop is open and stocked.
  Signal<> customers_wanted;
  /// The customer whose body is `customer` (or an object under its root) has paid and walks on.
  Signal<ObjectRef> customer_paid;
  /// An item of the product numbered by the argument was scanned at the till.
  Signal<int> item_scanned;
  /// The day numbered by the argument has ended: the sign closed and the last customer gone.
  /// Its wages are paid and its report drawn up while it is told.
  Signal<int> day_ended;
};

/// The signals of mode `M` in `world`, made on first use.
template <Mode M>
ShopSignals<M>& shop_signals(World& world) {
  if (auto* signals = world.service<ShopSignals<M>>()) return *signals;
  return world.set_service(std::make_unique<ShopSignals<M>>());
}

}  // namespace sk
