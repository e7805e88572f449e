/*
 * Saves a paid order as two stored values, a comma-joined list of box names and the seconds left,
 * and reads them back with checks. The names decide whether an order exists at all; the time
 * counts only beside them. Both writers order their two writes by that rule, so an interruption
 * does not leave new boxes with an old time. Reading changes nothing in the store and reports bad
 * values through the result.
 */
#include "stock/order_in_transit.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/stored_keys.h"
#include "platform/services/log.h"

namespace sk {
namespace {
// Template names are file names, which never hold it.
constexpr char kSeparator = ',';

// Empty text gives no parts, but empty pieces inside a text are kept: "a,,b" gives "a", "" and
// "b".
std::vector<std::string> split(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(kSeparator, from);
    // For the last piece the length is npos, which takes the rest of the text.
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}
}  // namespace

void store_order_in_transit(Store& store, Mode mode, const std::vector<Prefab>& boxes,
                            float seconds_left) {
  std::string names;
  for (const Prefab& box : boxes) {
    if (!names.empty()) names += kSeparator;
    names += box.name;
  }
  const StoredKeys& k = keys_for(mode);
  // The time first: a kill between the two writes leaves the boxes as they were before.
  store.set_float(k.delivery_seconds_left, seconds_left);
  store.set_string(k.boxes_on_the_way, names);
}

void store_delivery_time(Store& store, Mode mode, float seconds_left) {
  store.set_float(keys_for(mode).delivery_seconds_left, seconds_left);
}

void forget_order_in_transit(Store& store, Mode mode) {
  const StoredKeys& k = keys_for(mode);
  // Having either key is enough to go on, so a time left without boxes is reset too.
  if (!store.has_key(k.boxes_on_the_way) && !store.has_key(k.delivery_seconds_left)) return;
  // The boxes first: without them the time means nothing.
  store.set_string(k.boxes_on_the_way, "");
  store.set_float(k.delivery_seconds_left, 0.0f);
}

OrderInTransit read_order_in_transit(const Store& store, Mode mode,
                                     const std::vector<std::string>& known, float longest,
                                     float fallback_seconds) {
  const StoredKeys& k = keys_for(mode);
  OrderInTransit order;
  for (std::string& name : split(store.get_string(k.boxes_on_the_way))) {
    // Names are checked one by one and repeats are kept, so "a,a" with a known "a" gives two
    // boxes.
    if (std::find(known.begin(), known.end(), name) != known.end()) {
      order.boxes.push_back(std::move(name));
      continue;
    }
    Log::error(fmt::format("stored {}: '{}' is no box the store delivers; it is left out",
                           k.boxes_on_the_way, name));
    order.dropped_something = true;
  }
  // Without a usable box the time is not looked at, but dropped_something still tells whether
  // names were refused.
  if (order.boxes.empty()) return order;

  // NaN stands for a missing time: it fails both comparisons below, whereas a default of 0 would
  // pass as an order due at once.
  const float stored =
      store.get_float(k.delivery_seconds_left, std::numeric_limits<float>::quiet_NaN());
  // Both ends count as valid: with a longest time of 10, stored 0 and 10 are kept, while -1 and
  // 10.5 become the fallback.
  if (stored >= 0.0f && stored <= longest) {
    order.seconds_left = stored;
  } else {
    // This only picks the message; a missing and an out-of-range time get the same fallback.
    if (!store.has_key(k.delivery_seconds_left))
      Log::error(fmt::format("stored {}: no time left is stored; the order comes in {} seconds",
                             k.delivery_seconds_left, fallback_seconds));
    else
      Log::error(fmt::format(
          "stored {}: {} seconds left is not between 0 and {}; the order comes in {} seconds",
          k.delivery_seconds_left, stored, longest, fallback_seconds));
    order.seconds_left = fallback_seconds;
    order.dropped_something = true;
  }
  return order;
}

}  // namespace sk
