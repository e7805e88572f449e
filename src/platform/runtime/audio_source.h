#pragma once
#include <string>

#include "platform/runtime/component.h"

namespace sk {

/// A sound source of the scene. `play` restarts it from the beginning; plays are counted so
/// tests and the headless runner can hear them.
class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool play_on_awake = false;

  void play() {
    ++play_count_;
    playing_ = true;
  }
  void stop() { playing_ = false; }
  bool is_playing() const { return playing_; }
  int play_count() const { return play_count_; }

  void awake() override {
    if (play_on_awake) play();
  }
  void visit(FieldVisitor& v) override {
    v("clip", clip);
    v("volume", volume);
    v("loop", loop);
    v("play_on_awake", play_on_awake);
  }

 private:
  int play_count_ = 0;
  bool playing_ = false;
};

}  // namespace sk
