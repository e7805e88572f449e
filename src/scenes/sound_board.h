#pragma once
// The sound board: the game's named sound sources, alive across scene changes.
#include "platform/runtime/audio_source.h"
#include "platform/runtime/component.h"

namespace sk {

class AudioManager : public Component {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  /// The first sound board created and still alive; null when none is. A later board removes
  /// itself before any of its sources plays.
  static inline Ref<AudioManager> Instanced;

  Ref<AudioSource> bgSound;
  Ref<AudioSource> PlaceFruit;
  Ref<AudioSource> Cashgiven;
  Ref<AudioSource> CoinsGiven;
  Ref<AudioSource> CollectPurchase_Fruit;
  Ref<AudioSource> PayMentComplete;
  Ref<AudioSource> CardNumber_Enter;
  Ref<AudioSource> CarPaymentComplete;
  Ref<AudioSource> Clear_;
  Ref<AudioSource> errormsg;
  Ref<AudioSource> picked_;
  Ref<AudioSource> throw_;
  Ref<AudioSource> changeprice;

  using Source = Ref<AudioSource> AudioManager::*;
  /// Plays `source` from the beginning when a sound board is alive; silent otherwise.
  static void play(Source source);

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
