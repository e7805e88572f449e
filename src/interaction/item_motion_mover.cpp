#include "interaction/item_motion_mover.h"

#include "interaction/item_motion_glide.h"
#include "platform/runtime/world.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void ItemMoverT<M>::movement(bool valuess, ObjectRef saved) {
  set_updates_each_frame(true);
  transform_ = valuess;
  movepos = saved;
  invoke("waiedd", kGlideSeconds);
  AudioManager::play(&AudioManager::PlaceFruit);
}

template <Mode M>
void ItemMoverT<M>::movementback(bool valuess, ObjectRef saved) {
  set_updates_each_frame(true);
  transformback = valuess;
  movepos = saved;
  invoke("waiedd1", kGlideSeconds);
  AudioManager::play(&AudioManager::PlaceFruit);
}

template <Mode M>
void ItemMoverT<M>::waiedd() {
  transform_ = false;
}

template <Mode M>
void ItemMoverT<M>::waiedd1() {
  transformback = false;
}

template <Mode M>
void ItemMoverT<M>::update() {
  // Both directions share the one target: a later glide takes over from an earlier one.
  if (!transform_ && !transformback) {
    // A shop holds many items standing still: they leave the frame's work until they glide.
    set_updates_each_frame(false);
    return;
  }
  if (const GameObject* target = movepos.get())
    glide_towards(game_object(), *target, world().delta_time());
}

template <Mode M>
void ItemMoverT<M>::visit(FieldVisitor& v) {
  v("transform_", transform_);
  v("transformback", transformback);
  v("movepos", movepos);
  v.method("waiedd", [this] { waiedd(); });
  v.method("waiedd1", [this] { waiedd1(); });
}

template class ItemMoverT<Mode::grocery>;
template class ItemMoverT<Mode::electronics>;

}  // namespace sk
