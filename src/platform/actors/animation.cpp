/*
 * Runs a clock for one clip name at a time: both forms of play end in begin, which restarts the
 * clock, and update advances it until it reaches length.
 */
#include "platform/actors/animation.h"

#include <algorithm>

#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

void Animation::play() {
  begin(clips.empty() ? std::string() : clips.front());
}

bool Animation::play(std::string_view clip) {
  if (std::find(clips.begin(), clips.end(), clip) == clips.end()) {
    Log::warning(fmt::format("Animation on '{}': no clip '{}'", game_object().name(), clip));
    return false;
  }
  begin(std::string(clip));
  return true;
}

void Animation::begin(std::string clip) {
  current_ = std::move(clip);
  time_ = 0.0f;
  ++plays_;
  playing_ = true;
}

void Animation::on_enable() {
  if (play_automatically) play();
}

void Animation::update() {
  if (!playing_) return;
  time_ += world().delta_time();
  // Written as a negation so that a length that is not a number also ends the clip instead of
  // playing forever.
  if (!(time_ < length)) playing_ = false;
}

void Animation::visit(FieldVisitor& v) {
  v("clips", clips);
  v("length", length);
  v("play_automatically", play_automatically);
  v.method("Play", [this] { play(); });
  v.method_with<std::string>("PlayClip", [this](std::string clip) { play(clip); });
}

}  // namespace sk
