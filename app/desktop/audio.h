#pragma once
// The game's sound through SDL audio: each AudioSource of the loaded scenes is heard when the
// game plays it, a looping one for as long as it plays, at the master volume.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"

namespace sk {
class World;
class AudioSource;
}  // namespace sk

namespace sk::desktop {

class AudioOutput {
 public:
  /// Opens the default audio device; without one the game runs silent (logged once).
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool has_device() const { return device_ != 0; }
  void set_master_volume(float volume);
  /// Starts the sounds the game played since the last call and stops loops that ended.
  void listen(World& world);
  /// Voices sounding now.
  int voices() const;

 private:
  struct Voice {
    const std::vector<float>* clip;
    std::size_t at = 0;
    float volume = 1.0f;
    bool loop = false;
    SlotId source;  // the looping source it follows; null for a one-shot
  };
  struct Heard {
    int plays = 0;
    bool looping = false;
  };
  const std::vector<float>& clip(const std::string& name);
  void hear(AudioSource& source);
  static void fill(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  std::map<std::string, std::vector<float>> clips_;
  std::map<std::uint64_t, Heard> heard_;
  mutable std::mutex mutex_;  // the device's thread mixes the voices
  std::vector<Voice> voices_;
  float master_ = 0.8f;
};

}  // namespace sk::desktop
