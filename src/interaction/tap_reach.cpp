/*
 * Maps tags to a tap's action, and an action to its reach and its hint words. These are plain
 * lookups without state. The order of the tag tests decides the outcome when more than one could
 * match, as with one tag on the collider and another on its owner.
 */
#include "interaction/tap_reach.h"

#include "interaction/interaction_tags.h"
#include "platform/runtime/game_object.h"

namespace sk {

float reach_of(TapAction action, float hands) {
  switch (action) {
    case TapAction::turn_sign:
      return TapReach::kSign;
    case TapAction::take_counter:
      return TapReach::kCounter;
    case TapAction::scan_item:
    case TapAction::take_payment:
      return TapReach::kTill;
    // Includes `hands_full`, so with a box in hand the sign is judged at the hands' reach, 5 m by
    // default, not at its own 8.
    default:
      return hands;
  }
}

TapAction action_by_tag(const GameObject& collider, const GameObject& owner, bool carrying) {
  const GameObject& c = collider;
  const GameObject& b = owner;
  if (c.compare_tag(tags::kCounterItem)) return TapAction::scan_item;
  if (c.compare_tag(tags::kPaymentProp)) return TapAction::take_payment;
  // A shelf returns here with or without a box, so the owner's tags are not looked at for it.
  for (const char* shelf : tags::kShelves)
    if (c.compare_tag(shelf)) return carrying ? TapAction::place_on_shelf : TapAction::none;
  // Everything below wants empty hands, but the bin, which wants a box to throw.
  const bool usable = c.compare_tag(tags::kBox) || c.compare_tag(tags::kSign) ||
                      b.compare_tag(tags::kPriceLabel) || b.compare_tag(tags::kCounter) ||
                      b.compare_tag(tags::kLaptop);
  // Has to precede the next five tests: they do not look at `carrying`, and would let a player
  // with a box use the laptop.
  if (usable && carrying) return TapAction::hands_full;
  if (c.compare_tag(tags::kBox)) return TapAction::pick_up_box;
  if (c.compare_tag(tags::kSign)) return TapAction::turn_sign;
  if (b.compare_tag(tags::kPriceLabel)) return TapAction::set_price;
  if (b.compare_tag(tags::kCounter)) return TapAction::take_counter;
  if (b.compare_tag(tags::kLaptop)) return TapAction::order_stock;
  if (b.compare_tag(tags::kWasteBin) && carrying) return TapAction::throw_away;
  return TapAction::none;
}

std::string_view hint_for(TapAction action, bool sign_shows_open) {
  switch (action) {
    case TapAction::none:
      return {};
    case TapAction::scan_item:
      return "Tap: scan";
    case TapAction::take_payment:
      return "Tap: take the payment";
    case TapAction::place_on_shelf:
      return "Tap or P: place";
    case TapAction::pick_up_box:
      return "Tap or E: pick up";
    case TapAction::turn_sign:
      return sign_shows_open ? "Tap: close the shop" : "Tap: open the shop";
    case TapAction::set_price:
      return "Tap: set the price";
    case TapAction::take_counter:
      return "Tap: take the counter";
    case TapAction::order_stock:
      return "Tap: order stock";
    case TapAction::throw_away:
      return "T: throw away";
    case TapAction::hands_full:
      return "Hands full";
    case TapAction::open_box_first:
      return "Open the box first";
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new action lacks words.
  return {};
}

}  // namespace sk
