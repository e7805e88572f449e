#pragma once
// The timed ad offer of a gameplay scene: a countdown that opens the offer panel; the player
// watches a rewarded video for 5.0 cash or dismisses the offer, which may bring an extra
// interstitial. Either answer makes the next offer come `delay_increment` seconds later than the
// last, for good: the interval is stored. The panel never comes up during the guide or while one
// of `quiet_while` is shown (the pause panel, the loading screen, another pop-up): it waits for
// the next moment it may come.
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class TimedAdOfferT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryTimedAdOffer" : "ElectronicsTimedAdOffer";
  static constexpr Mode kMode = M;
  /// The interval before the first offer of a fresh install, in seconds.
  static constexpr float kFirstInterval = 80.0f;
  /// The interval the dismiss button reads when none is stored; the electronics shop's own
  /// reads 60.
  static constexpr float kDismissFirstInterval = M == Mode::electronics ? 60.0f : 80.0f;
  static constexpr float kRewardCash = 5.0f;

  float seconds_remaining = 0.0f;  // seconds until the panel opens
  bool is_running = false;
  float delay_increment = 0.0f;        // how much later each next offer comes, per scene
  ObjectRef offer_panel;               // the offer panel
  std::vector<ObjectRef> quiet_while;  // while any of these is shown, the offer waits

  /// The panel's video button: the interval grows, the countdown starts again, the video is
  /// asked for, the panel closes.
  void watch_offer_video();
  /// The panel's dismiss button: the same with an extra interstitial in place of the video.
  void show_offer_interstitial();
  /// Asks for the rewarded video that pays `add_cash`; with rewards not coming from videos,
  /// pays at once.
  void reward_cash();
  /// The reward: 5.0 cash.
  void add_cash();
  /// The extra interstitial, when extra ads are on.
  void show_interstitial_for_reward();

  /// The countdown starts from the full stored interval.
  void on_enable() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  /// Whether the offer may come up now: the guide is over and nothing it waits for is shown.
  bool may_come_now() const;
  /// Stores the interval read with `first` when none is stored, plus `delay_increment`, and
  /// starts the countdown from it.
  void next_offer_later(float first);
  float stored_interval(float first) const;
};
extern template class TimedAdOfferT<Mode::grocery>;
extern template class TimedAdOfferT<Mode::electronics>;

}  // namespace sk
