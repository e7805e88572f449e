#pragma once
// Plays named animation states ("Walk", "Idle", ...) on a figure or a prop.
#include <string>
#include <string_view>
#include <vector>

namespace sk {

/// Knows a fixed list of states and which one is playing. The first known state plays from
/// the start (the entry state); with no states nothing plays. Enabled by default.
///
/// `play` switches to a known state and starts it from its beginning, also when it is the state
/// already playing. An unknown name logs a warning naming the state and the one that goes on
/// playing, and changes nothing. `step` advances the time in the current state only while
/// enabled; a disabled player still records what it is told to play.
class AnimationStatePlayer {
 public:
  AnimationStatePlayer() = default;
  /// Empty names and repeats are dropped with a warning.
  explicit AnimationStatePlayer(std::vector<std::string> states);

  /// Adds a state; returns false (with a warning) for an empty or known name.
  bool add_state(std::string name);
  const std::vector<std::string>& states() const { return states_; }
  bool has_state(std::string_view name) const;

  /// Returns false when `state` is unknown.
  bool play(std::string_view state);
  /// The playing state, or the empty text when there are no states.
  const std::string& current_state() const;
  /// Seconds the current state has played since it was last started.
  float time_in_state() const { return time_in_state_; }
  /// How many times `play` has started a state, restarts included.
  int plays() const { return plays_; }

  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  void step(float dt);

 private:
  int find(std::string_view name) const;

  std::vector<std::string> states_;
  int current_ = -1;
  float time_in_state_ = 0.0f;
  int plays_ = 0;
  bool enabled_ = true;
};

}  // namespace sk
