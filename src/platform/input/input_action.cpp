#include "platform/input/input_action.h"

#include <cassert>

#include <fmt/format.h>

#include "platform/input/input_system.h"
#include "platform/services/log.h"

namespace sk {
namespace {

// A "Button" without interaction counts as pressed from here, and as released below 0.375.
constexpr PressInteraction kButtonThreshold{};

}  // namespace

InputAction::InputAction(InputSystem& system, const InputActionDef& def,
                         std::vector<Control*> controls, std::optional<PressInteraction> press)
    : system_(&system),
      name_(def.name),
      id_(def.id),
      type_(def.type),
      expected_control_type_(def.expected_control_type),
      initial_state_check_(def.initial_state_check),
      press_(press),
      controls_(std::move(controls)) {}

InputAction::~InputAction() {
  assert(raising_ == 0 &&
         "an action was destroyed inside its own callback; destroy its asset after "
         "InputSystem::update() returns");
  detach();
}

void InputAction::enable() {
  if (enabled_ || system_ == nullptr) return;
  enabled_ = true;
  ++enable_generation_;
  phase_ = InputActionPhase::waiting;
  waiting_for_release_ = false;
  active_ = nullptr;
  for (Control* control : controls_) control->add_listener(this);
  // A control already held when the action wakes is seen at once only where asked for.
  if (type_ == InputActionType::value || initial_state_check_)
    system_->request_initial_check(*this);
}

void InputAction::disable() {
  if (!enabled_) return;
  enabled_ = false;
  ++enable_generation_;
  for (Control* control : controls_) control->remove_listener(this);
  if (system_ != nullptr) system_->forget(*this);
  const bool in_progress =
      phase_ == InputActionPhase::started || phase_ == InputActionPhase::performed;
  phase_ = InputActionPhase::disabled;
  waiting_for_release_ = false;
  const Control* last = active_;
  active_ = nullptr;
  if (!in_progress) return;
  ++raising_;
  canceled_.raise(CallbackContext(*this, InputActionPhase::canceled, last));
  --raising_;
}

void InputAction::detach() {
  if (system_ == nullptr) return;
  if (enabled_)
    for (Control* control : controls_) control->remove_listener(this);
  system_->forget(*this);
  system_ = nullptr;
  enabled_ = false;
  phase_ = InputActionPhase::disabled;
  active_ = nullptr;
}

void InputAction::on_control_changed(const Control& control) {
  if (!enabled_) return;
  if (press_)
    process_press(*press_);
  else
    process_type_rule(control);
}

void InputAction::check_initial_state() {
  if (!enabled_) return;
  if (strongest_actuation() > 0.0f && active_ != nullptr) on_control_changed(*active_);
}

float InputAction::strongest_actuation() {
  const Control* best = nullptr;
  for (const Control* control : controls_)
    if (best == nullptr || control->actuation() > best->actuation()) best = control;
  active_ = best;
  return best != nullptr ? best->actuation() : 0.0f;
}

void InputAction::process_type_rule(const Control& control) {
  using Phase = InputActionPhase;
  if (type_ == InputActionType::pass_through) {
    active_ = &control;
    raise(Phase::performed);
    return;
  }
  const float actuation = strongest_actuation();
  if (type_ == InputActionType::value) {
    if (actuation > 0.0f) {
      if (phase_ == Phase::waiting && !raise(Phase::started)) return;
      raise(Phase::performed);
    } else if (phase_ == Phase::started || phase_ == Phase::performed) {
      raise_and_wait(Phase::canceled);
    }
    return;
  }
  // Button.
  const bool pressed = actuation >= kButtonThreshold.press_point;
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

void InputAction::process_press(const PressInteraction& press) {
  using Phase = InputActionPhase;
  const float actuation = strongest_actuation();
  const bool pressed = !waiting_for_release_ && actuation >= press.press_point;
  const bool released = waiting_for_release_ && actuation <= press.release_point();
  if (pressed) {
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

bool InputAction::raise(InputActionPhase phase) {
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

bool InputAction::raise_and_wait(InputActionPhase phase) {
  if (!raise(phase)) return false;
  phase_ = InputActionPhase::waiting;
  return true;
}

float InputAction::read_float(const Control* control) const {
  if (control == nullptr) return 0.0f;
  if (const auto value = control->read_float()) return *value;
  Log::error(fmt::format("input action '{}': control '{}' holds a {}; read it as glm::vec2", name_,
                         control->path(), control_type_name(control->type())));
  return 0.0f;
}

glm::vec2 InputAction::read_vec2(const Control* control) const {
  if (control == nullptr) return glm::vec2(0.0f);
  if (const auto value = control->read_vec2()) return *value;
  Log::error(fmt::format("input action '{}': control '{}' holds a {}; read it as float", name_,
                         control->path(), control_type_name(control->type())));
  return glm::vec2(0.0f);
}

}  // namespace sk
