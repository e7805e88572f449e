#pragma once
// The sound board: the game's named sound sources, alive across scene changes.
#include "platform/runtime/audio_source.h"
#include "platform/runtime/component.h"

namespace sk {

class SoundBoard : public Component {
 public:
  static constexpr const char* kTypeName = "SoundBoard";
  /// The first sound board created and still alive; null when none is. A later board removes
  /// itself before any of its sources plays.
  static inline Ref<SoundBoard> instance;

  Ref<AudioSource> background_sound;
  Ref<AudioSource> place_item_sound;
  Ref<AudioSource> note_given_sound;
  Ref<AudioSource> coin_given_sound;
  Ref<AudioSource> collect_sound;
  Ref<AudioSource> cash_payment_sound;
  Ref<AudioSource> key_sound;
  Ref<AudioSource> card_payment_sound;
  Ref<AudioSource> clear_sound;
  Ref<AudioSource> error_sound;
  Ref<AudioSource> picked_sound;
  Ref<AudioSource> throw_sound;
  Ref<AudioSource> price_changed_sound;

  using Source = Ref<AudioSource> SoundBoard::*;
  /// Plays `source` from the beginning when a sound board is alive; silent otherwise.
  static void play(Source source);

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
