#include "interaction/aim_hint.h"

#include <string_view>

#include "interaction/player_rig.h"
#include "interaction/tap_target.h"
#include "interaction/touch_input.h"
#include "platform/bodies/camera.h"
#include "platform/runtime/world.h"
#include "stock/open_sign.h"

namespace sk {

template <Mode M>
bool AimHintT<M>::aiming() const {
  const auto* input = game_object().template get_component<TouchInputT<M>>();
  const Camera* camera = input != nullptr ? input->ray_camera.get() : nullptr;
  const PlayerRigT<M>* rig = PlayerRigT<M>::of_scene();
  if (camera == nullptr || rig == nullptr || rig->walking_camera != camera->game_object().ref())
    return false;
  for (const ObjectRef& panel : hidden_under)
    if (panel && panel->active_in_hierarchy()) return false;
  return true;
}

template <Mode M>
void AimHintT<M>::update() {
  std::string_view words;
  const bool shown = aiming();
  if (shown) {
    const Camera& camera = *game_object().template get_component<TouchInputT<M>>()->ray_camera;
    const TapTarget target = tap_target<M>(world(), camera, Screen::of(world()).size * 0.5f);
    if (target.action != TapAction::none) {
      const OpenSignT<M>* sign =
          target.hit() ? target.collider->template get_component<OpenSignT<M>>() : nullptr;
      words =
          target.in_reach ? hint_for(target.action, sign != nullptr && sign->toggle) : kTooFarHint;
    }
  }
  if (GameObject* mark = crosshair.get(); mark != nullptr && mark->active_self() != shown)
    mark->set_active(shown);
  // The same words are kept, not written again, so a steady view allocates nothing.
  if (Text* text = hint.get(); text != nullptr && text->text != words) text->text = words;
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
