#pragma once
// The countdown between a paid order and its boxes at the delivery point. Activating the
// timer's object starts it; it deactivates itself once the boxes are delivered. After the
// guide it keeps the time left of the order on its way in the store, once a second.
#include <string>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class DeliveryTimerT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryDeliveryTimer" : "ElectronicsDeliveryTimer";
  static constexpr Mode kMode = M;
  /// Seconds of a countdown after the first one of a scene.
  static constexpr float kDeliverySeconds = 10.0f;
  /// Energy one speed-up costs.
  static constexpr float kSpeedUpEnergy = 3.0f;
  /// Distance between two delivered boxes, in scene units.
  static constexpr int kBoxSpacing = 2;

  float seconds_remaining = kDeliverySeconds;  // the scene may start the first countdown elsewhere
  bool is_running = false;
  Ref<Text> time_text;  // "0:07"
  /// Texts that say where the boxes land: "Your boxes arrive on the yellow mat by the door in 0:07"
  /// while counting, "Boxes you buy arrive on the yellow mat by the door" otherwise.
  std::vector<Ref<Text>> arrival_texts;
  std::string arrival_place;  // where the delivery point is, as the player sees it
  int box_offset = 0;         // offset of the next box

  /// Spends 3 energy to end the countdown; nothing below 3 energy.
  void speed_up();
  /// Ends the countdown after a rewarded video. The handler stays registered afterwards, so
  /// every later rewarded video of the run also ends a countdown.
  void watch_video();
  /// The rewarded video's pay-out: the countdown is over.
  void reward();
  /// Delivers the ordered boxes and deactivates the timer.
  void deliver();
  /// Writes the arrival texts for the countdown as it stands.
  void show_arrival();

  void on_enable() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void show_time();
  void keep_time_left();

  long shown_seconds_ = -1;  // the whole second on display; -1 before the first frame
};
extern template class DeliveryTimerT<Mode::grocery>;
extern template class DeliveryTimerT<Mode::electronics>;

}  // namespace sk
