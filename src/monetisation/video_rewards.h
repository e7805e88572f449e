#pragma once
// The reward buttons of the gameplay scenes: 10.0 cash or 3.0 energy for a rewarded video, paid
// to the mode chosen last in the main menu (`ChosenMode`).
#include "platform/runtime/component.h"

namespace sk {

class VideoRewards : public Component {
 public:
  static constexpr const char* kTypeName = "VideoRewards";
  static constexpr float kRewardCash = 10.0f;
  static constexpr float kRewardEnergy = 3.0f;
  /// What the grocery's energy starts at when it was never stored.
  static constexpr float kFirstEnergy = 3.0f;

  /// The cash button: asks for the video that pays `add_cash`, or pays at once with rewards
  /// not coming from videos.
  void reward_cash();
  /// The energy button: the same with `add_energy`.
  void reward_energy();
  /// The rewards: 10.0 cash, 3.0 energy.
  void add_cash();
  void add_energy();

  /// Stores the grocery's first energy when the key does not exist yet.
  void start() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
