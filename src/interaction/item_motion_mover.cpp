#include "interaction/item_motion_mover.h"

#include "interaction/item_motion_glide.h"
#include "platform/runtime/world.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void ItemMoverT<M>::glide_to(bool valuess, ObjectRef saved) {
  set_updates_each_frame(true);
  destination = valuess;
  glide = saved;
  invoke("stop_glide", kGlideSeconds);
  SoundBoard::play(&SoundBoard::place_item_sound);
}

template <Mode M>
void ItemMoverT<M>::glide_back(bool valuess, ObjectRef saved) {
  set_updates_each_frame(true);
  return_point = valuess;
  glide = saved;
  invoke("stop_glide_back", kGlideSeconds);
  SoundBoard::play(&SoundBoard::place_item_sound);
}

template <Mode M>
void ItemMoverT<M>::stop_glide() {
  destination = false;
}

template <Mode M>
void ItemMoverT<M>::stop_glide_back() {
  return_point = false;
}

template <Mode M>
void ItemMoverT<M>::update() {
  // Both directions share the one target: a later glide takes over from an earlier one.
  if (!destination && !return_point) {
    // A shop holds many items standing still: they leave the frame's work until they glide.
    set_updates_each_frame(false);
    return;
  }
  if (const GameObject* target = glide.get())
    glide_towards(game_object(), *target, world().delta_time());
}

template <Mode M>
void ItemMoverT<M>::visit(FieldVisitor& v) {
  v("destination", destination);
  v("return_point", return_point);
  v("glide", glide);
  v.method("stop_glide", [this] { stop_glide(); });
  v.method("stop_glide_back", [this] { stop_glide_back(); });
}

template class ItemMoverT<Mode::grocery>;
template class ItemMoverT<Mode::electronics>;

}  // namespace sk
