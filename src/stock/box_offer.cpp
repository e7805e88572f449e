/*
 * Formats a box's contents, its price and the price of one item, dividing in cents.
 */
#include "stock/box_offer.h"

#include <fmt/format.h>

#include "core/money.h"

namespace sk {

BoxOffer box_offer(int items, std::string_view item_name, float box_price) {
  const Cents box = cents_of(box_price);
  BoxOffer offer;
  offer.contents = fmt::format("{} x {}", items, item_name);
  offer.box_price = fmt::format("$ {} a box", format_cents(box));
  // Adding half the count first rounds: 200 cents over 3 items is 201 / 3 = 67.
  if (items > 0)
    offer.unit_price = fmt::format("$ {} each", format_cents((box + items / 2) / items));
  return offer;
}

}  // namespace sk
