/*
 * Turns the play state of the world's audio sources into mixed samples for SDL. Once a frame
 * `listen` walks the scenes and `hear` compares each source with what was noted last time, adding
 * or removing voices; SDL's own thread calls `fill`, which mixes those voices and drops the
 * finished ones. The voices and the master volume are shared by both threads, so they are touched
 * only under the mutex.
 */
#include "app/desktop/audio.h"

#include <algorithm>

#include <SDL.h>

#include "app/desktop/sound_clips.h"
#include "platform/runtime/audio_source.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk::desktop {
namespace {

// The generation fills the upper half, so a reused slot counts as a new source: index 5 gives
// different keys for generations 1 and 2.
std::uint64_t key_of(SlotId id) {
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

template <class Visit>
void each_source(const GameObject& object, Visit& visit) {
  if (!object.active_self()) return;
  for (const SlotId& id : object.component_ids())
    if (auto* source = dynamic_cast<AudioSource*>(object.world().component(id))) visit(*source);
  for (const ObjectRef& child : object.children()) each_source(*child, visit);
}

}  // namespace

AudioOutput::AudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioOutput::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No format changes are allowed, so SDL converts for the device and `fill` can rely on mono
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  // Closing waits for a running callback, so `fill` cannot touch the members once they are
  // destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::set_master_volume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

// Voices keep pointers to these samples. Map nodes stay put as others are added, so the pointers
// hold as long as no clip is erased.
const std::vector<float>& AudioOutput::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) it = clips_.emplace(name, synthesise_clip(name)).first;
  return it->second;
}

void AudioOutput::hear(AudioSource& source) {
  const SlotId id = source.id();
  Heard& heard = heard_[key_of(id)];
  const bool new_play = source.play_count() > heard.plays;
  heard.plays = source.play_count();
  const bool loops = source.loop && source.is_playing();
  if (device_ == 0) return;
  std::lock_guard lock(mutex_);
  // A loop starts on the change to looping, not on the play count, so playing it again does not
  // stack a second voice.
  if (loops && !heard.looping) {
    voices_.push_back({&clip(source.clip), 0, source.volume, true, id});
  } else if (!loops && heard.looping) {
    std::erase_if(voices_, [&](const Voice& v) { return v.loop && v.source == id; });
  } else if (new_play && !source.loop) {
    // Without a source, a one-shot rings out even if its object is gone. Several plays between two
    // calls give one voice.
    voices_.push_back({&clip(source.clip), 0, source.volume, false, {}});
  }
  heard.looping = loops;
}

void AudioOutput::listen(World& world) {
  auto visit = [this](AudioSource& source) { hear(source); };
  for (const SceneId scene : {kPersistentScene, world.active_scene()})
    for (const ObjectRef& root : world.roots(scene)) each_source(*root, visit);
  // Loops whose source went away with its scene stop with it.
  std::lock_guard lock(mutex_);
  std::erase_if(voices_,
                [&](const Voice& v) { return v.loop && world.component(v.source) == nullptr; });
}

int AudioOutput::voices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioOutput::fill(void* self, unsigned char* stream, int bytes) {
  auto& out = *static_cast<AudioOutput*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  std::fill_n(samples, count, 0.0f);
  std::lock_guard lock(out.mutex_);
  for (Voice& v : out.voices_)
    for (std::size_t i = 0; i < count; ++i) {
      if (v.at >= v.clip->size()) {
        if (!v.loop) break;
        v.at = 0;
      }
      samples[i] += (*v.clip)[v.at++] * v.volume * out.master_;
    }
  std::erase_if(out.voices_, [](const Voice& v) { return !v.loop && v.at >= v.clip->size(); });
  // Voices add up: 0.8 and 0.7 make 1.5, which is cut to 1.0.
  for (std::size_t i = 0; i < count; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

}  // namespace sk::desktop
