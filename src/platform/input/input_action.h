#pragma once
// One action of an action map: bound controls in, started / performed / canceled out.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/action_asset_def.h"
#include "platform/input/control.h"
#include "platform/services/multicast.h"

namespace sk {

class InputSystem;

enum class InputActionPhase { disabled, waiting, started, performed, canceled };

/// An action reacts to changes of its bound controls while it is enabled and raises its
/// phases on the thread that runs `InputSystem::update()`. A disabled action raises nothing
/// and reads as zero; disabling one that is started or performed raises canceled once.
///
/// Without an interaction the type decides, by the most actuated bound control: "Button" is
/// started and performed when it reaches 0.5 and canceled once it drops to 0.375 (a pressed
/// key or finger and its release); "Value" is started and performed
/// on the first actuation, performed on every change while actuated and canceled at rest
/// (and looks at its controls once when enabled); "PassThrough" is performed on every change
/// of any bound control. A "Press" interaction replaces the type's rule (see PressBehavior).
class InputAction {
 public:
  /// What a callback learns: the phase, the action, and the control that caused it.
  class CallbackContext {
   public:
    InputActionPhase phase() const { return phase_; }
    bool started() const { return phase_ == InputActionPhase::started; }
    bool performed() const { return phase_ == InputActionPhase::performed; }
    bool canceled() const { return phase_ == InputActionPhase::canceled; }
    const InputAction& action() const { return *action_; }
    /// The control whose change raised the phase (the last one to drive the action when
    /// disabling cancels it); null when none had.
    const Control* control() const { return control_; }

    /// The control's value now: float (a button's 0..1) or glm::vec2 (a position).
    template <class T>
    T read_value() const {
      return action_->value_of<T>(control_);
    }

   private:
    friend class InputAction;
    CallbackContext(const InputAction& action, InputActionPhase phase, const Control* control)
        : action_(&action), phase_(phase), control_(control) {}
    const InputAction* action_;
    InputActionPhase phase_;
    const Control* control_;
  };

  using Callbacks = Multicast<const CallbackContext&>;

  /// Built by its asset from a checked definition and the controls its bindings name.
  InputAction(InputSystem& system, const InputActionDef& def, std::vector<Control*> controls,
              std::optional<PressInteraction> press);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionType type() const { return type_; }
  const std::string& expected_control_type() const { return expected_control_type_; }
  const std::optional<PressInteraction>& press_interaction() const { return press_; }
  const std::vector<Control*>& controls() const { return controls_; }

  InputActionPhase phase() const { return phase_; }
  bool enabled() const { return enabled_; }
  void enable();
  void disable();

  Callbacks& started() { return started_; }
  Callbacks& performed() { return performed_; }
  Callbacks& canceled() { return canceled_; }

  /// The current value of the control driving the action (the first bound one until one
  /// has): float or glm::vec2. Zero while disabled. A value of the other kind (a position
  /// read as float) logs an error naming the action and reads as zero.
  template <class T>
  T read_value() const {
    if (!enabled_) return T{};
    return value_of<T>(active_ != nullptr ? active_
                                          : (controls_.empty() ? nullptr : controls_.front()));
  }

  // Called by the input system.
  /// A bound control changed.
  void on_control_changed(const Control& control);
  /// The look at the controls a freshly enabled "Value" action (or one asking for it) takes.
  void check_initial_state();
  /// Forgets the system without raising anything: the asset is going away.
  void detach();

 private:
  template <class T>
  T value_of(const Control* control) const {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2>,
                  "actions hold float or glm::vec2 values");
    if constexpr (std::is_same_v<T, float>)
      return read_float(control);
    else
      return read_vec2(control);
  }
  float read_float(const Control* control) const;
  glm::vec2 read_vec2(const Control* control) const;

  /// Highest actuation among the bound controls; makes its control the active one.
  float strongest_actuation();
  void process_type_rule(const Control& control);
  void process_press(const PressInteraction& press);
  /// Raises `phase`; false when a callback disabled or re-enabled the action meanwhile.
  bool raise(InputActionPhase phase);
  /// Raises the phase that ends a press and returns to waiting.
  bool raise_and_wait(InputActionPhase phase);

  InputSystem* system_;
  std::string name_;
  std::string id_;
  InputActionType type_;
  std::string expected_control_type_;
  bool initial_state_check_;
  std::optional<PressInteraction> press_;
  std::vector<Control*> controls_;

  bool enabled_ = false;
  std::uint32_t enable_generation_ = 0;  // changes at each enable and disable
  InputActionPhase phase_ = InputActionPhase::disabled;
  int raising_ = 0;  // callbacks running right now
  bool waiting_for_release_ = false;
  const Control* active_ = nullptr;
  Callbacks started_;
  Callbacks performed_;
  Callbacks canceled_;
};

}  // namespace sk
