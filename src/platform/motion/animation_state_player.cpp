/*
 * Keeps a list of distinct, non-empty state names, the index of the one playing and the time spent
 * in it. Names enter through `add_state`, which the constructor also uses, and lookups go through
 * `find`, a linear search that gives -1 for an unknown name. Names are only appended, so the
 * stored index stays right as the list grows.
 */
#include "platform/motion/animation_state_player.h"

#include <cmath>

#include "platform/services/log.h"

namespace sk {

AnimationStatePlayer::AnimationStatePlayer(std::vector<std::string> states) {
  states_.reserve(states.size());
  for (std::string& name : states) add_state(std::move(name));
}

bool AnimationStatePlayer::add_state(std::string name) {
  if (name.empty()) {
    Log::warning("animation: a state without a name was dropped");
    return false;
  }
  if (find(name) >= 0) {
    Log::warning(
        fmt::format("animation: state \"{}\" is listed twice; the repeat was dropped", name));
    return false;
  }
  states_.push_back(std::move(name));
  // The first accepted name becomes the entry state without counting as a play.
  if (current_ < 0) current_ = 0;
  return true;
}

bool AnimationStatePlayer::has_state(std::string_view name) const {
  return find(name) >= 0;
}

bool AnimationStatePlayer::play(std::string_view state) {
  const int index = find(state);
  if (index < 0) {
    Log::warning(
        fmt::format("animation: no state \"{}\"; \"{}\" goes on playing", state, current_state()));
    return false;
  }
  current_ = index;
  time_in_state_ = 0.0f;
  ++plays_;
  return true;
}

const std::string& AnimationStatePlayer::current_state() const {
  static const std::string kNone;
  return current_ < 0 ? kNone : states_[static_cast<std::size_t>(current_)];
}

void AnimationStatePlayer::step(float dt) {
  // The negated comparison also turns away NaN; infinity would pass it, hence the second test.
  if (!enabled_ || current_ < 0 || !(dt > 0.0f) || !std::isfinite(dt)) return;
  time_in_state_ += dt;
}

int AnimationStatePlayer::find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace sk
