#include "interaction/touch_input.h"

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
  touchControls.emplace(std::move(built).value());
}

template <Mode M>
void TouchInputT<M>::on_enable() {
  if (touchControls) touchControls->enable();
}

template <Mode M>
void TouchInputT<M>::on_disable() {
  if (touchControls) touchControls->disable();
}

template <Mode M>
void TouchInputT<M>::start() {
  if (!touchControls) return;
  // The handlers live in the actions this component owns; the handle guards the rest.
  const Ref<TouchInputT> self(this);
  touchControls->touch_press().started().add([self](const InputAction::CallbackContext& context) {
    if (TouchInputT* input = self.get()) input->StartTouch(context);
  });
  touchControls->touch_press().canceled().add([self](const InputAction::CallbackContext& context) {
    if (TouchInputT* input = self.get()) input->EndTouch(context);
  });
}

template <Mode M>
void TouchInputT<M>::StartTouch(const InputAction::CallbackContext& /*context*/) {
  const Camera* camera = _maincamera.get();
  if (camera == nullptr) {
    Log::error(fmt::format("{} on '{}': no _maincamera to cast taps through", kTypeName,
                           game_object().name()));
    return;
  }
  const glm::vec2 pixel = touchControls->touch_position().template read_value<glm::vec2>();
  dispatch_tap<M>(world(), *camera, pixel);
}

template <Mode M>
void TouchInputT<M>::EndTouch(const InputAction::CallbackContext& /*context*/) {}

template <Mode M>
void TouchInputT<M>::visit(FieldVisitor& v) {
  v("_maincamera", _maincamera);
}

template class TouchInputT<Mode::grocery>;
template class TouchInputT<Mode::electronics>;

}  // namespace sk
