#pragma once
// A paid order on its way, kept in the store so that a restart, a trip home or a crash does
// not lose boxes the player has already paid for.
#include <string>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/fields.h"
#include "platform/store/store.h"

namespace sk {

/// What the store holds of the order on its way: its boxes by template name, in the order
/// they were added, and the seconds left of its countdown.
struct OrderInTransit {
  std::vector<std::string> boxes;
  float seconds_left = 0.0f;
  /// Some stored value was bad and left out; the store still holds it.
  bool dropped_something = false;
};

/// Keeps a just paid order of `mode`: the whole order list and the seconds left.
void store_order_in_transit(Store& store, Mode mode, const std::vector<Prefab>& boxes,
                            float seconds_left);
/// Keeps the seconds left of the order on its way as the countdown runs.
void store_delivery_time(Store& store, Mode mode, float seconds_left);
/// The order has arrived: nothing of it stays stored. Writes nothing when nothing was stored.
void forget_order_in_transit(Store& store, Mode mode);

/// The order of `mode` on its way, as stored; no boxes when there is none. The store is
/// outside input: a box name not in `known` and a time that is not between 0 and `longest`
/// seconds are logged and left out; a bad time becomes `fallback_seconds`.
OrderInTransit read_order_in_transit(const Store& store, Mode mode,
                                     const std::vector<std::string>& known, float longest,
                                     float fallback_seconds);

}  // namespace sk
