/*
 * Turns the view hit that CarryingT keeps into the crosshair's state and the words over it.
 * start() finds the touch input on the same object and the scene's player rig; update() then asks
 * aiming() and, only when that is true, words(). A tap reported as too far overrides the words
 * until its time runs out.
 */
#include "interaction/aim_hint.h"

#include "interaction/carrying.h"
#include "interaction/player_rig.h"
#include "interaction/tap_target.h"
#include "interaction/touch_input.h"
#include "platform/bodies/camera.h"
#include "platform/runtime/world.h"
#include "stock/open_sign.h"

namespace sk {

template <Mode M>
void AimHintT<M>::start() {
  touch_input_ = Ref<TouchInputT<M>>(game_object().template get_component<TouchInputT<M>>());
  rig_ = Ref<PlayerRigT<M>>(PlayerRigT<M>::of_scene());
}

template <Mode M>
bool AimHintT<M>::aiming() const {
  const TouchInputT<M>* input = touch_input_.get();
  const PlayerRigT<M>* rig = rig_.get();
  // words() uses rig_->carrying without a check and relies on this test having passed.
  if (input == nullptr || rig == nullptr || !input->ray_camera || !rig->carrying) return false;
  // At the counter the taps go through the counter camera.
  if (rig->walking_camera != input->ray_camera->game_object().ref()) return false;
  for (const ObjectRef& panel : hidden_under)
    if (panel && panel->active_in_hierarchy()) return false;
  return true;
}

template <Mode M>
void AimHintT<M>::tell_tap_too_far() {
  // A further tap restarts the time: one at 10.0 seconds holds the hint until 11.5, and another at
  // 11.0 until 12.5.
  too_far_until_ = world().time() + kTooFarSeconds;
}

template <Mode M>
std::string_view AimHintT<M>::words() const {
  if (world().time() < too_far_until_) return kTooFarHint;
  const CarryingT<M>& hands = *rig_->carrying;
  const TapTarget target =
      tap_target_at<M>(hands.view_hit(), hands.game_object().position(), hands.pick_up_range);
  if (target.action == TapAction::none) return {};
  if (!target.in_reach) return kTooFarHint;
  // Only the sign's words depend on its state, so the sign is looked up for that action alone;
  // without one, hint_for gets false.
  const OpenSignT<M>* sign = target.action == TapAction::turn_sign
                                 ? target.collider->template get_component<OpenSignT<M>>()
                                 : nullptr;
  return hint_for(target.action, sign != nullptr && sign->toggle);
}

template <Mode M>
void AimHintT<M>::update() {
  const bool shown = aiming();
  const std::string_view said = shown ? words() : std::string_view{};
  // The active state is changed only when it differs, so a steady view leaves the object alone.
  if (GameObject* mark = crosshair.get(); mark != nullptr && mark->active_self() != shown)
    mark->set_active(shown);
  // The same words are kept, not written again, so a steady view allocates nothing.
  if (Text* text = hint.get(); text != nullptr && text->text != said) text->text = said;
}

template <Mode M>
void AimHintT<M>::visit(FieldVisitor& v) {
  v("crosshair", crosshair);
  v("hint", hint);
  v("hidden_under", hidden_under);
}

template class AimHintT<Mode::grocery>;
template class AimHintT<Mode::electronics>;

}  // namespace sk
