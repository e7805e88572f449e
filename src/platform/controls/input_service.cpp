/*
 * Puts the input system into the world's frame, making both it and its hook on first request.
 */
#include "platform/controls/input_service.h"

namespace sk {

InputFrameHook::InputFrameHook(World& world, InputSystem& input) : world_(world), input_(input) {
  world_.add_hook(this);
}
InputFrameHook::~InputFrameHook() {
  world_.remove_hook(this);
}

void InputFrameHook::before_update(World& world, double /*dt*/) {
  // The clock is set first, so update runs at this frame's time.
  input_.set_time(world.time());
  input_.update();
}

InputSystem& input_of(World& world) {
  if (InputSystem* input = world.service<InputSystem>()) return *input;
  InputSystem& input = world.set_service(std::make_unique<InputSystem>());
  world.set_service(std::make_unique<InputFrameHook>(world, input));
  return input;
}

}  // namespace sk
