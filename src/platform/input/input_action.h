#pragma once
// One action of an action map: bound controls in, started / performed / canceled out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/action_asset_def.h"
#include "platform/input/control.h"
#include "platform/input/interaction_def.h"
#include "platform/input/processor_def.h"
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
/// of any bound control. A "Press" interaction replaces the type's rule (see PressBehavior);
/// so do the waiting ones (see InteractionDef). With several, the first to start drives the
/// action; when it cancels while a later one is still started, that one drives on, so
/// "Tap,SlowTap" is performed by a quick tap or by a slow one.
///
/// A binding's processors, then the action's, change each value read and the actuation the
/// rules see. A composite binding is a control of its own whose value its parts make.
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

  /// One binding as bound: a control (a composite's own, whose parts are listed), and the
  /// processors its values go through (the binding's, then the action's).
  struct Binding {
    Control* control = nullptr;
    std::vector<ProcessorDef> processors;
    std::optional<CompositeDef> composite;
    std::vector<Control*> parts;  // a composite's, in the order of `composite->parts`
  };

  /// Built by its asset from a checked definition and its resolved bindings. A composite's
  /// binding gives a null control: the action makes the composite's control.
  InputAction(InputSystem& system, const InputActionDef& def, std::vector<Binding> bindings,
              std::vector<InteractionDef> interactions);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionType type() const { return type_; }
  const std::string& expected_control_type() const { return expected_control_type_; }
  /// The action's "Press" interaction when it is its only one.
  const std::optional<PressInteraction>& press_interaction() const { return press_; }
  const std::vector<InteractionDef>& interactions() const { return interactions_; }
  /// The control of each binding, in order; a composite's is its own.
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
  /// Game time moved on to `now`: waiting interactions may perform or give up.
  void on_time(double now);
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
  const Binding* binding_of(const Control* control) const;
  /// A control's actuation after its binding's processors.
  float actuation_of(const Control& control) const;
  /// Recomputes the composites that `part` feeds; true when one of them changed.
  void update_composites(const Control& part);

  /// Highest actuation among the bound controls; makes its control the active one.
  float strongest_actuation();
  void process_type_rule(const Control& control);
  void process_press(const PressInteraction& press);
  /// The waiting interactions, or several: each steps on, the driving one raises phases.
  void process_interactions(double now, bool from_control);

  struct InteractionState {
    enum class Step { waiting, started, performed } step = Step::waiting;
    bool down = false;
    double pressed_at = 0.0;
    double released_at = 0.0;
    int taps = 0;
  };
  enum class Output { none, started, performed, performed_done, canceled, performed_canceled };
  Output step_interaction(const InteractionDef& def, InteractionState& state, float actuation,
                          double now);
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
  std::vector<InteractionDef> interactions_;
  std::vector<InteractionState> interaction_states_;
  int driver_ = -1;  // the interaction driving the phases, or none
  std::vector<Binding> bindings_;
  std::vector<std::unique_ptr<Control>> composite_controls_;
  std::vector<Control*> controls_;  // each binding's value control
  std::vector<Control*> listened_;  // the device controls it listens to, each once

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
