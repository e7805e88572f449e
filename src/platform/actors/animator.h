#pragma once
// An animation player of named states ("Walk", "Idle", "box OpenAnim", ...) on a figure or prop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/animation_state_player.h"
#include "platform/runtime/component.h"

namespace sk {

/// Knows the states listed in `states` (a changed list is read again when the animator is
/// enabled or told to play); the first is the entry state and plays from the start. `play` starts a
/// known state from its beginning, also the one playing; an unknown name is refused with a warning
/// and the current state goes on. Time in a state runs only while the component is enabled on an
/// active object; a disabled animator still records what it is told to play.
class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";
  std::vector<std::string> states;

  /// False when `state` is unknown.
  bool play(std::string_view state);
  /// The playing state, or the empty text when there are no states.
  const std::string& current_state() const { return player_.current_state(); }
  /// How many times a state was started by `play`, restarts included.
  int plays() const { return player_.plays(); }
  float time_in_state() const { return player_.time_in_state(); }
  bool has_state(std::string_view state) const { return player_.has_state(state); }
  /// False for an empty or known name (logged).
  bool add_state(std::string state);

  void awake() override { build(); }
  void on_enable() override;
  void on_disable() override { player_.set_enabled(false); }
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void build();

  AnimationStatePlayer player_;
  bool built_ = false;
};

}  // namespace sk
