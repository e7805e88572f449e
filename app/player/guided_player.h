#pragma once
// A newcomer who follows the guide only by what the screen shows: the objective line's words
// and the guide's arrow (where it is drawn, or the way the arrow at the screen's edge points).
// It turns until the arrow is in the picture, walks up to it, and does what the line asks,
// with taps on what the arrow points at, the on-screen keys and the shown buttons. It never
// looks up the shop's shelves, boxes, counter or laptop.
#include <string>
#include <string_view>

#include "app/player/pointer_sight.h"
#include "app/player/shop_hands.h"
#include "app/player/till.h"

namespace sk::player {

template <Mode M>
class GuidedPlayer {
 public:
  /// The longest the player waits for the line to move on after doing what it asked.
  static constexpr double kStepLimit = 180.0;

  /// `hands` gives the player's own body and eyes and the floor to walk on; `till` the hands
  /// at the till once the counter is taken.
  GuidedPlayer(ShopHands<M>& hands, Till<M>& till) : hands_(hands), till_(till) {}

  /// Plays the guide from wherever the line stands until the delivery that ends it; stuck,
  /// naming the line, when something it asks cannot be found on the screen.
  void play_guide();

  /// The objective line's words, as shown; empty when the line is hidden.
  std::string objective();

 private:
  /// Does what `line` asks once.
  void act_on(const std::string& line);
  /// Turns until the guide's arrow is on the screen; what it points at.
  PointerSeen find_pointer(std::string_view for_line);
  /// Walks up to what the arrow points at, `distance` short of it, and looks at it.
  PointerSeen go_to_pointer(std::string_view for_line, float distance);
  /// A tap on what the arrow points at.
  void tap_pointer(std::string_view for_line, float distance);

  void pick_up_box();
  void fill_shelf();
  void throw_box();
  void set_price();
  void serve_at_till();
  void leave_counter_and_order();
  /// The bonus and the rating offer are answered before the next touch.
  void clear_screen();
  /// Frames until the line shows something other than `line`; stuck after `seconds`.
  void wait_for_line_other_than(const std::string& line, double seconds);

  Player& player() { return hands_.player(); }
  ShopSight<M>& sight() { return hands_.sight(); }

  ShopHands<M>& hands_;
  Till<M>& till_;
};

extern template class GuidedPlayer<Mode::grocery>;
extern template class GuidedPlayer<Mode::electronics>;

}  // namespace sk::player
