#pragma once
// What a tap on a tagged object does, and how far away it may be for the tap to reach it.
#include <string_view>

namespace sk {

class GameObject;

/// What a tap does to what it lands on. `hands_full`: a box is carried, so the thing tapped
/// (the sign, a label, the counter, the laptop, another box) ignores the tap;
/// `open_box_first`: a shelf ignores a closed electronics box.
enum class TapAction {
  none,
  scan_item,
  take_payment,
  place_on_shelf,
  pick_up_box,
  turn_sign,
  set_price,
  take_counter,
  order_stock,
  throw_away,
  hands_full,
  open_box_first,
};

/// How far from the eye, in metres, a tap reaches for each action. Hands' things (a box, a
/// shelf, a label, the laptop, the bin) are as far as the view ray reaches; the sign hangs
/// high on the door and is read from across the shop; the counter is long and is taken from
/// either end; the till's items and payments are within the counter view's reach.
struct TapReach {
  static constexpr float kHands = 5.0f;
  static constexpr float kSign = 8.0f;
  static constexpr float kCounter = 6.0f;
  static constexpr float kTill = 6.0f;
  /// How far the view ray looks, beyond every reach: what is beyond reach within it is "Too
  /// far".
  static constexpr float kSight = 20.0f;
};

/// The reach of `action`; `hands` is the player's own (the view ray's length).
float reach_of(TapAction action, float hands = TapReach::kHands);

/// What a tap does by the tags alone: `collider` is the object of the collider hit, `owner`
/// the object of its rigid body (else the same). The checkout's items and payments, shelves,
/// boxes and the sign are read from the collider; labels, the counter and the laptop from the
/// owner. Whether the game lets it happen now (the guide, the shelf in view) is the caller's.
TapAction action_by_tag(const GameObject& collider, const GameObject& owner, bool carrying);

/// The words over the crosshair for `action` ("Tap: set the price"); empty for none. A sign
/// that shows open is closed by a tap.
std::string_view hint_for(TapAction action, bool sign_shows_open);
/// Over the crosshair when what is in view is beyond its reach.
inline constexpr std::string_view kTooFarHint = "Too far";

}  // namespace sk
