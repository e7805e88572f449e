#pragma once
// What a line of the laptop's store says of its box: what it holds and what it costs, a box
// and an item, so a player can weigh it against the shelf prices.
#include <string>
#include <string_view>

namespace sk {

struct BoxOffer {
  std::string contents;    // "12 x apple"
  std::string box_price;   // "$ 12.00 a box"
  std::string unit_price;  // "$ 1.00 each"
};

/// The texts of a box of `items` items named `item_name` at `box_price` dollars. The price of
/// one is rounded half up to the cent; a box of no items shows no price of one.
BoxOffer box_offer(int items, std::string_view item_name, float box_price);

}  // namespace sk
