/*
 * Turns control changes and the passing of time into started, performed and canceled callbacks. A
 * change first refreshes the composites it feeds; then the strongest bound control decides the
 * actuation, which goes through exactly one of three rules: a lone press interaction, a list of
 * interactions, or the action's type. Callbacks may disable or re-enable the action while a rule
 * is running, so each rule stops as soon as raise() returns false. Listening lasts only from
 * enable() to disable() or detach().
 */
#include "platform/input/input_action.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include <fmt/format.h>

#include "platform/input/input_system.h"
#include "platform/services/log.h"

namespace sk {
namespace {

// A "Button" without interaction counts as pressed from here, and as released below 0.375.
constexpr PressInteraction kButtonThreshold{};

}  // namespace

InputAction::InputAction(InputSystem& system, const InputActionDef& def,
                         std::vector<Binding> bindings, std::vector<InteractionDef> interactions)
    : system_(&system),
      name_(def.name),
      id_(def.id),
      type_(def.type),
      expected_control_type_(def.expected_control_type),
      initial_state_check_(def.initial_state_check),
      interactions_(std::move(interactions)),
      interaction_states_(interactions_.size()),
      bindings_(std::move(bindings)) {
  // A single press needs no clock, so it gets its own rule. Press combined with other interactions
  // goes through step_interaction instead.
  if (interactions_.size() == 1 && interactions_[0].kind == InteractionKind::press)
    press_ = PressInteraction{interactions_[0].behavior, interactions_[0].press_point};
  // Two bindings may share a control, but Control::add_listener asserts that an action is added
  // once, so duplicates are dropped here.
  const auto listen = [this](Control* c) {
    if (std::find(listened_.begin(), listened_.end(), c) == listened_.end()) listened_.push_back(c);
  };
  for (Binding& b : bindings_) {
    if (b.composite) {
      const bool axis = b.composite->kind == CompositeKind::axis;
      // Each composite gets a control of its own, held by pointer so that its address stays valid
      // as the vector grows. The action listens to the parts but reads this control: listened_
      // holds the parts, controls_ the composite.
      composite_controls_.push_back(
          std::make_unique<Control>(fmt::format("{}:{}", name_, axis ? "1DAxis" : "2DVector"),
                                    axis ? ControlType::axis : ControlType::vector2));
      b.control = composite_controls_.back().get();
      for (Control* part : b.parts) listen(part);
    } else {
      listen(b.control);
    }
    if (std::find(controls_.begin(), controls_.end(), b.control) == controls_.end())
      controls_.push_back(b.control);
  }
}

InputAction::~InputAction() {
  assert(raising_ == 0 &&
         "an action was destroyed inside its own callback; destroy its asset after "
         "InputSystem::update() returns");
  detach();
}

// Progress left from an earlier enabling is cleared before listening begins. Enabling twice, or
// after detach(), does nothing.
void InputAction::enable() {
  if (enabled_ || system_ == nullptr) return;
  enabled_ = true;
  ++enable_generation_;
  phase_ = InputActionPhase::waiting;
  waiting_for_release_ = false;
  active_ = nullptr;
  driver_ = -1;
  for (InteractionState& state : interaction_states_) state = {};
  // Parts may have moved while nobody listened, so the composites are recomputed next. One part
  // per composite is enough, since update_composites reads them all.
  for (Control* control : listened_) control->add_listener(this);
  for (const Binding& b : bindings_)
    if (!b.parts.empty()) update_composites(*b.parts.front());
  if (std::any_of(interactions_.begin(), interactions_.end(),
                  [](const InteractionDef& i) { return i.waits(); }))
    system_->add_timed(*this);
  // A control already held when the action wakes is seen at once only where asked for.
  if (type_ == InputActionType::value || initial_state_check_)
    system_->request_initial_check(*this);
}

// Everything is unhooked and reset before the callback runs, so a callback that enables the action
// again starts from a clean state and nothing here overwrites it afterwards. Only an action that
// was started or performed raises canceled.
void InputAction::disable() {
  if (!enabled_) return;
  enabled_ = false;
  ++enable_generation_;
  for (Control* control : listened_) control->remove_listener(this);
  if (system_ != nullptr) system_->forget(*this);
  const bool in_progress =
      phase_ == InputActionPhase::started || phase_ == InputActionPhase::performed;
  phase_ = InputActionPhase::disabled;
  waiting_for_release_ = false;
  // Kept so that the canceled callback can still name the control that drove the action.
  const Control* last = active_;
  active_ = nullptr;
  if (!in_progress) return;
  ++raising_;
  canceled_.raise(CallbackContext(*this, InputActionPhase::canceled, last));
  --raising_;
}

// Ends the tie to the system for good and, unlike disable(), raises no canceled callback. A second
// call returns at once, so the destructor may follow an earlier detach.
void InputAction::detach() {
  if (system_ == nullptr) return;
  if (enabled_)
    for (Control* control : listened_) control->remove_listener(this);
  system_->forget(*this);
  system_ = nullptr;
  enabled_ = false;
  phase_ = InputActionPhase::disabled;
  active_ = nullptr;
}

void InputAction::on_control_changed(const Control& changed) {
  if (!enabled_) return;
  // A part stands for its composite: the action hears of the composite's new value.
  const Control* control = &changed;
  if (binding_of(control) == nullptr) {
    update_composites(changed);
    control = nullptr;
    for (const Binding& b : bindings_)
      if (b.composite && std::find(b.parts.begin(), b.parts.end(), &changed) != b.parts.end())
        control = b.control;
    if (control == nullptr) return;
  }
  // Interactions take precedence over the action's type: a pass-through action with a hold reports
  // only what the hold reports.
  if (press_)
    process_press(*press_);
  else if (!interactions_.empty())
    process_interactions(system_ != nullptr ? system_->time() : 0.0, true);
  else
    process_type_rule(*control);
}

void InputAction::on_time(double now) {
  if (!enabled_ || interactions_.empty() || press_) return;
  process_interactions(now, false);
}

// Treats a control that is already pushed as if it had just changed. strongest_actuation() must
// run first because it is what sets active_.
void InputAction::check_initial_state() {
  if (!enabled_) return;
  if (strongest_actuation() > 0.0f && active_ != nullptr) on_control_changed(*active_);
}

const InputAction::Binding* InputAction::binding_of(const Control* control) const {
  for (const Binding& b : bindings_)
    if (b.control == control) return &b;
  return nullptr;
}

// Measures strength after the binding's processors, so one that scales or zeroes the value also
// affects which control wins and when thresholds are met. A touch skips them, since its actuation
// tells only down or up and not its position.
float InputAction::actuation_of(const Control& control) const {
  const Binding* b = binding_of(&control);
  if (b == nullptr || b->processors.empty() || control.type() == ControlType::touch)
    return control.actuation();
  if (control.type() == ControlType::vector2)
    return glm::length(apply_processors(b->processors, *control.read_vec2()));
  return std::abs(apply_processors(b->processors, *control.read_float()));
}

void InputAction::update_composites(const Control& part) {
  for (Binding& b : bindings_) {
    if (!b.composite || std::find(b.parts.begin(), b.parts.end(), &part) == b.parts.end()) continue;
    const CompositeDef& def = *b.composite;
    // Each part's value after its own processors; a digital part counts as pressed from 0.5.
    auto value_of = [&](const char* name) {
      // Several bindings may fill the same part, such as two keys for "up"; the strongest one
      // counts.
      float v = 0.0f;
      for (std::size_t i = 0; i < def.parts.size(); ++i)
        if (def.parts[i].part == name) {
          const Control& c = *b.parts[i];
          const float raw = c.type() == ControlType::vector2 ? c.actuation() : *c.read_float();
          v = std::max(v, std::abs(apply_processors(def.parts[i].processor_list, raw)));
        }
      return v;
    };
    if (def.kind == CompositeKind::axis) {
      const float negative = value_of("negative"), positive = value_of("positive");
      const bool neg = negative > 0.0f, pos = positive > 0.0f;
      float v = 0.0f;
      // The resting value is the middle of the range, not necessarily zero. With a range of 0 to
      // 1, mid is 0.5, a full positive gives 0.5 + 0.5 * 1 = 1 and a half-pushed negative gives
      // 0.5 - 0.5 * 0.5 = 0.25. When both sides are pushed, which_side_wins picks 1 for positive
      // or 2 for negative; any other value rests at mid.
      const float mid = (def.min_value + def.max_value) * 0.5f;
      if (pos && (!neg || def.which_side_wins == 1))
        v = mid + (def.max_value - mid) * positive;
      else if (neg && (!pos || def.which_side_wins == 2))
        v = mid - (mid - def.min_value) * negative;
      else
        v = mid;
      b.control->set_axis(v);
      continue;
    }
    glm::vec2 v(value_of("right") - value_of("left"), value_of("up") - value_of("down"));
    if (def.mode != VectorMode::analog) {
      v = glm::vec2(v.x > 0.5f ? 1.0f : (v.x < -0.5f ? -1.0f : 0.0f),
                    v.y > 0.5f ? 1.0f : (v.y < -0.5f ? -1.0f : 0.0f));
      // Right and up together give (1, 1), of length 1.41, which becomes about (0.71, 0.71). The
      // length check keeps a zero vector from being divided by zero.
      if (def.mode == VectorMode::digital_normalized && glm::length(v) > 0.0f)
        v = glm::normalize(v);
    }
    b.control->set_vector2(v);
  }
}

// Also sets active_, the control that callbacks will report. A tie goes to the control bound
// first, and with everything at rest that is the first control, so active_ is null only when there
// are no controls.
float InputAction::strongest_actuation() {
  const Control* best = nullptr;
  float best_actuation = 0.0f;
  for (const Control* control : controls_) {
    const float a = actuation_of(*control);
    if (best == nullptr || a > best_actuation) {
      best = control;
      best_actuation = a;
    }
  }
  active_ = best;
  return best_actuation;
}

void InputAction::process_type_rule(const Control& control) {
  using Phase = InputActionPhase;
  // Pass-through ignores which control is strongest and performs on each change, including the
  // return to zero.
  if (type_ == InputActionType::pass_through) {
    active_ = &control;
    raise(Phase::performed);
    return;
  }
  const float actuation = strongest_actuation();
  if (type_ == InputActionType::value) {
    if (actuation > 0.0f) {
      // Started is raised once per push, while performed repeats for each change until the
      // actuation falls back to zero.
      if (phase_ == Phase::waiting && !raise(Phase::started)) return;
      raise(Phase::performed);
    } else if (phase_ == Phase::started || phase_ == Phase::performed) {
      raise_and_wait(Phase::canceled);
    }
    return;
  }
  // Button.
  const bool pressed = actuation >= kButtonThreshold.press_point;
  // A light push only starts the action; a jump straight to 1 starts and performs it in one call.
  // Returning to zero before the press point cancels. Once performed, the action ignores movement
  // above the release point, so a trigger hovering near the press point doesn't fire repeatedly.
  if (phase_ == Phase::waiting) {
    if (actuation > 0.0f && !raise(Phase::started)) return;
    if (pressed) raise(Phase::performed);
  } else if (phase_ == Phase::started) {
    if (pressed)
      raise(Phase::performed);
    else if (actuation == 0.0f)
      raise_and_wait(Phase::canceled);
  } else if (phase_ == Phase::performed && actuation <= kButtonThreshold.release_point()) {
    raise_and_wait(Phase::canceled);
  }
}

// A full press and release raises started, performed, canceled for press_only; started, performed
// for release_only; and started, performed, performed, canceled for press_and_release. Unlike the
// plain button rule, a push below the press point raises nothing.
void InputAction::process_press(const PressInteraction& press) {
  using Phase = InputActionPhase;
  const float actuation = strongest_actuation();
  const bool pressed = !waiting_for_release_ && actuation >= press.press_point;
  const bool released = waiting_for_release_ && actuation <= press.release_point();
  if (pressed) {
    // Set before the callback, because a callback that re-enables the action clears it and that
    // reset must stand.
    waiting_for_release_ = true;
    if (!raise(Phase::started)) return;
    if (press.behavior != PressBehavior::release_only) raise(Phase::performed);
  } else if (released) {
    waiting_for_release_ = false;
    switch (press.behavior) {
      case PressBehavior::press_only:
        raise_and_wait(Phase::canceled);
        break;
      case PressBehavior::release_only:
        raise_and_wait(Phase::performed);
        break;
      case PressBehavior::press_and_release:
        if (raise(Phase::performed)) raise_and_wait(Phase::canceled);
        break;
    }
  }
}

// Advances one interaction by one step and returns what happened, without raising anything. It is
// called both for changes and for the passing of time; the edges are found by comparing the
// actuation with st.down, so a call with an unchanged actuation sees none.
InputAction::Output InputAction::step_interaction(const InteractionDef& def, InteractionState& st,
                                                  float actuation, double now) {
  using Step = InteractionState::Step;
  const bool press_edge = !st.down && actuation >= def.press_point;
  const bool release_edge = st.down && actuation <= def.release_point();
  if (press_edge) st.down = true;
  if (release_edge) st.down = false;
  // Clears progress but keeps st.down, or a control still held would look like a new press on the
  // next call.
  const auto restart = [&st] {
    const bool down = st.down;
    st = {};
    st.down = down;
  };
  switch (def.kind) {
    case InteractionKind::press:
      if (press_edge) {
        st.step = Step::started;
        return def.behavior == PressBehavior::release_only ? Output::started : Output::performed;
      }
      if (release_edge && st.step != Step::waiting) {
        restart();
        if (def.behavior == PressBehavior::press_only) return Output::canceled;
        if (def.behavior == PressBehavior::release_only) return Output::performed_done;
        return Output::performed_canceled;
      }
      return Output::none;
    case InteractionKind::hold:
      if (press_edge) {
        st.step = Step::started;
        st.pressed_at = now;
        return Output::started;
      }
      // Needs a call while the control is still down: for a 0.4 s hold pressed at 10.0, one at
      // 10.4 performs. A release seen first cancels. The 1e-9 absorbs rounding in the subtraction.
      if (st.step == Step::started && st.down && now - st.pressed_at >= def.duration - 1e-9) {
        st.step = Step::performed;
        return Output::performed;
      }
      if (release_edge && st.step != Step::waiting) {
        restart();
        return Output::canceled;
      }
      return Output::none;
    case InteractionKind::tap:
    case InteractionKind::slow_tap: {
      const bool slow = def.kind == InteractionKind::slow_tap;
      if (press_edge) {
        st.step = Step::started;
        st.pressed_at = now;
        return Output::started;
      }
      if (st.step != Step::started) return Output::none;
      const double held = now - st.pressed_at;
      if (!slow && st.down && held > def.duration + 1e-9) {
        restart();
        st.step = Step::performed;  // given up until this press ends
        return Output::canceled;
      }
      if (release_edge) {
        restart();
        // A tap must end within the duration and a slow tap must last at least that long. With 0.2
        // s, a release after 0.1 s performs a tap but cancels a slow tap.
        const bool ok = slow ? held >= def.duration - 1e-9 : held <= def.duration + 1e-9;
        return ok ? Output::performed_done : Output::canceled;
      }
      return Output::none;
    }
    case InteractionKind::multi_tap:
      if (press_edge) {
        st.pressed_at = now;
        if (st.step == Step::waiting) {
          st.step = Step::started;
          st.taps = 0;
          return Output::started;
        }
        // A later tap in the series only restarts the press timer; started was already returned
        // for the first.
        return Output::none;
      }
      if (st.step != Step::started) {
        if (release_edge) st.step = Step::waiting;  // a failed tap's press is over
        return Output::none;
      }
      if (release_edge) {
        if (now - st.pressed_at > def.tap_time + 1e-9) {
          restart();
          return Output::canceled;
        }
        st.released_at = now;
        if (++st.taps >= def.tap_count) {
          restart();
          return Output::performed_done;
        }
        return Output::none;
      }
      // Runs between edges: the series fails when a press lasts beyond tap_time or the pause after
      // a tap exceeds tap_delay. For a tap_count of 2, the first release makes taps 1 and starts
      // that pause.
      if ((st.down && now - st.pressed_at > def.tap_time + 1e-9) ||
          (!st.down && st.taps > 0 && now - st.released_at > def.tap_delay + 1e-9)) {
        const bool held = st.down;
        restart();
        // A press held too long waits for its release before counting again.
        if (held) st.step = Step::performed;
        return Output::canceled;
      }
      return Output::none;
  }
  return Output::none;
}

// Every interaction follows the input, but only the driver, the one at driver_, is heard. With a
// tap listed before a slow tap, a press starts both and the tap drives; when it runs out of time,
// the slow tap takes over and can perform on release.
void InputAction::process_interactions(double now, bool /*from_control*/) {
  using Phase = InputActionPhase;
  const float actuation = strongest_actuation();
  for (std::size_t i = 0; i < interactions_.size(); ++i) {
    const Output out = step_interaction(interactions_[i], interaction_states_[i], actuation, now);
    if (out == Output::none) continue;
    const int index = static_cast<int>(i);
    if (driver_ == -1) {
      // With no driver, no start was raised, so there is nothing to cancel.
      if (out == Output::canceled || out == Output::performed_canceled) continue;
      driver_ = index;
      if (!raise(Phase::started)) return;
      if (out == Output::started) continue;
    } else if (driver_ != index) {
      continue;  // a later interaction waits its turn
    }
    switch (out) {
      case Output::started:
        break;
      case Output::performed:
        if (!raise(Phase::performed)) return;
        break;
      case Output::performed_done:
      case Output::performed_canceled: {
        driver_ = -1;
        // The others start again from the next press.
        for (std::size_t j = 0; j < interaction_states_.size(); ++j)
          if (j != i) {
            const bool down = interaction_states_[j].down;
            interaction_states_[j] = {};
            interaction_states_[j].down = down;
            // One still held is marked as performed rather than waiting, so the press that just
            // completed another interaction can't complete this one too.
            if (down) interaction_states_[j].step = InteractionState::Step::performed;
          }
        if (!raise(Phase::performed)) return;
        if (out == Output::performed_canceled) {
          if (!raise_and_wait(Phase::canceled)) return;
        } else {
          phase_ = Phase::waiting;
        }
        return;
      }
      case Output::canceled: {
        // A later interaction still under way takes over without a word.
        driver_ = -1;
        // Searches only after i, whose successors haven't been stepped in this pass. The new
        // driver is therefore stepped later in this loop and can perform on the same release that
        // canceled the earlier one.
        for (std::size_t j = i + 1; j < interactions_.size(); ++j)
          if (interaction_states_[j].step == InteractionState::Step::started) {
            driver_ = static_cast<int>(j);
            break;
          }
        if (driver_ == -1 && !raise_and_wait(Phase::canceled)) return;
        break;
      }
      case Output::none:
        break;
    }
  }
}

bool InputAction::raise(InputActionPhase phase) {
  // enabled_ alone can't reveal a callback that disabled and re-enabled the action. Both calls
  // raise the generation, for example from 3 to 5, so the caller still learns that its state was
  // reset.
  const std::uint32_t generation = enable_generation_;
  phase_ = phase;
  Callbacks& callbacks = phase == InputActionPhase::started     ? started_
                         : phase == InputActionPhase::performed ? performed_
                                                                : canceled_;
  ++raising_;
  callbacks.raise(CallbackContext(*this, phase, active_));
  --raising_;
  return enabled_ && enable_generation_ == generation;
}

// The phase returns to waiting only after the callbacks, which thus still see the raised phase. If
// one of them disabled or restarted the action, its new phase is left alone.
bool InputAction::raise_and_wait(InputActionPhase phase) {
  if (!raise(phase)) return false;
  phase_ = InputActionPhase::waiting;
  return true;
}

// Applies the processors of the first binding to this control. A null control reads as zero
// silently; a vector control logs an error and also reads as zero.
float InputAction::read_float(const Control* control) const {
  if (control == nullptr) return 0.0f;
  if (const auto value = control->read_float()) {
    const Binding* b = binding_of(control);
    return b != nullptr ? apply_processors(b->processors, *value) : *value;
  }
  Log::error(fmt::format("input action '{}': control '{}' holds a {}; read it as glm::vec2", name_,
                         control->path(), control_type_name(control->type())));
  return 0.0f;
}

// Works for vectors and touch positions; a button or axis logs an error and gives a zero vector.
glm::vec2 InputAction::read_vec2(const Control* control) const {
  if (control == nullptr) return glm::vec2(0.0f);
  if (const auto value = control->read_vec2()) {
    const Binding* b = binding_of(control);
    return b != nullptr ? apply_processors(b->processors, *value) : *value;
  }
  Log::error(fmt::format("input action '{}': control '{}' holds a {}; read it as float", name_,
                         control->path(), control_type_name(control->type())));
  return glm::vec2(0.0f);
}

}  // namespace sk
