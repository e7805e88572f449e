#pragma once
// The autopilot at a shop: the player's moves (the player library), with what it chooses to do
// about what comes up on the screen (bonuses, video offers, notes), the videos it watches and
// every amount booked with the money audit.
#include <optional>
#include <string>
#include <string_view>

#include "app/autopilot/money_audit.h"
#include "app/autopilot/run_record.h"
#include "app/player/day_report.h"
#include "app/player/floor_map.h"
#include "app/player/player.h"
#include "app/player/shop_hands.h"
#include "app/player/shop_sight.h"
#include "app/player/stuck.h"
#include "app/player/walker.h"

namespace sk::autopilot {

using player::FloorMap;
using player::Player;
using player::ShopSight;
using player::Stuck;
using player::Walker;

template <Mode M>
class ShopHands : public player::ShopHands<M> {
 public:
  using Shelf = ShelfManagerT<M>;

  ShopHands(Player& player, ShopSight<M>& sight, MoneyAudit& audit, ModeRecord& record);
  ~ShopHands() override;

  /// Also closes whatever comes up over the shop before a touch.
  void enter() override;
  /// Closes what a player would close before going on: the rate offer (later), the bonus
  /// (collected), the store's error notes.
  void clear_screen();
  /// A video for cash from the shop's video button, when the shop shows one (its face says how
  /// much); booked as a reward. False when there is no such button or no video came.
  bool watch_video_for_cash();
  /// A video for energy from the shop's video button, when it shows one. False when not, or
  /// when no video came.
  bool watch_video_for_energy();
  /// Books a payment, order or bonus with the audit; stuck with the figures when it is off.
  void audit(MoneyAudit::Entry entry, double amount);
  /// As the player's `set_price`, counted in the record.
  std::optional<float> set_price(Shelf& shelf, float markup);

 private:
  /// Reads the day's report off the screen into the record.
  void read_the_day();
  /// Books the wages the report of a day says were paid, once a day, the cash then being
  /// `cash_after_them`.
  void book_wages(const player::DayReportRead& read, Cents cash_after_them);
  /// The timed offer of a video for cash: watched, or now and then declined, as the seed says.
  void answer_offer();
  enum class Video { none_came, unpaid, paid };
  /// Taps the video button at `button` and waits for `amount` more of the stored `key`, the
  /// video closed as it comes: whether a video came up (none was ready, or it failed to show)
  /// and whether it paid.
  Video watch_video(const std::string& button, const std::string& key, float amount,
                    std::string_view what);
  /// The shop's video button at `button`, tapped again a little later while no video comes;
  /// a video for cash booked as a reward. False when none came.
  bool watch_video_at(const std::string& button, const std::string& key, std::string_view what);

  MoneyAudit& audit_;
  ModeRecord& record_;
  double offer_owed_ = 0.0;   // offers answered while no video was ready
  int unpaid_in_a_row_ = 0;   // the shop's videos closed without their reward
  int wages_booked_for_ = 0;  // the last day whose wages were booked
};

extern template class ShopHands<Mode::grocery>;
extern template class ShopHands<Mode::electronics>;

}  // namespace sk::autopilot
