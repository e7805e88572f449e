#include "item_motion/mover.h"

#include "core/sound_board.h"
#include "item_motion/glide.h"
#include "platform/runtime/world.h"

namespace sk {

template <Mode M>
void ItemMoverT<M>::glide_to(bool to_destination, ObjectRef saved) {
  set_updates_each_frame(true);
  destination = to_destination;
  glide = saved;
  invoke("stop_glide", kGlideSeconds);
  SoundBoard::play(&SoundBoard::place_item_sound);
}

template <Mode M>
void ItemMoverT<M>::glide_back(bool to_destination, ObjectRef saved) {
  set_updates_each_frame(true);
  return_point = to_destination;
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
