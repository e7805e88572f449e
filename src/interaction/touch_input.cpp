/*
 * Connects the touch actions to the tap dispatch. `awake` builds the actions, enabling and
 * disabling follow the component, and `start` adds handlers for the press; a press casts a tap at
 * the touch's position and may bring up the too-far hint. When the build fails the optional stays
 * empty, and the enabling, disabling and start steps test for that.
 */
#include "interaction/touch_input.h"

#include "interaction/aim_hint.h"

#include "interaction/tap_dispatch.h"
#include "platform/controls/input_service.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void TouchInputT<M>::awake() {
  auto built = Actions::load(input_of(world()), world().scenes().loader().content_root());
  if (!built) {
    const std::string message = fmt::format("{} on '{}': no touch input: {}", kTypeName,
                                            game_object().name(), built.error());
    Log::error(message);
    // The asset ships with the game: without it the shop cannot be played.
    world().report_content_fault(message);
    return;
  }
  touch_actions.emplace(std::move(built).value());
}

template <Mode M>
void TouchInputT<M>::on_enable() {
  if (touch_actions) touch_actions->enable();
}

template <Mode M>
void TouchInputT<M>::on_disable() {
  if (touch_actions) touch_actions->disable();
}

template <Mode M>
void TouchInputT<M>::start() {
  if (!touch_actions) return;
  // The handlers live in the actions this component owns; the handle guards the rest.
  const Ref<TouchInputT> self(this);
  // Added in `start` and not in `on_enable`, where each new enabling would add another pair and
  // one press would be dispatched twice.
  touch_actions->touch_press().started().add([self](const InputAction::CallbackContext& context) {
    if (TouchInputT* input = self.get()) input->start_touch(context);
  });
  touch_actions->touch_press().canceled().add([self](const InputAction::CallbackContext& context) {
    if (TouchInputT* input = self.get()) input->end_touch(context);
  });
}

template <Mode M>
void TouchInputT<M>::start_touch(const InputAction::CallbackContext& /*context*/) {
  const Camera* camera = ray_camera.get();
  if (camera == nullptr) {
    Log::error(fmt::format("{} on '{}': no ray_camera to cast taps through", kTypeName,
                           game_object().name()));
    return;
  }
  // Read without a test of `touch_actions`: the handler is added only once `start` has found them.
  // Any other caller must make sure of that first.
  const glm::vec2 pixel = touch_actions->touch_position().template read_value<glm::vec2>();
  const TapTarget target = dispatch_tap<M>(world(), *camera, pixel);
  // An action of none has nothing to be too far from, so a distant wall brings no hint.
  if (target.hit() && target.action != TapAction::none && !target.in_reach)
    if (auto* hint = game_object().template get_component<AimHintT<M>>()) hint->tell_tap_too_far();
}

template <Mode M>
void TouchInputT<M>::end_touch(const InputAction::CallbackContext& /*context*/) {}

template <Mode M>
void TouchInputT<M>::visit(FieldVisitor& v) {
  v("ray_camera", ray_camera);
}

template class TouchInputT<Mode::grocery>;
template class TouchInputT<Mode::electronics>;

}  // namespace sk
