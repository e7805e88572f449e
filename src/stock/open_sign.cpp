/*
 * Opens and closes the shop from its sign and calls for customers. start takes the state from the
 * gameplay manager, and from then on toggle holds what the sign shows. A tap goes one of two ways:
 * during the guide it can only open the shop, at the open_shop step, and moves the guide on;
 * afterwards turn switches to the opposite state, tells the manager and stores it.
 */
#include "stock/open_sign.h"

#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/shop_signals.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/open_sign_animation.h"

namespace sk {
namespace {

// Call this after set_shop_open, because the spawner goes by whether the shop is open. A raise
// that returns 0 is logged as a missing spawner.
template <Mode M>
void call_customers(World& world) {
  if (shop_signals<M>(world).customers_wanted.raise() == 0)
    Log::error(fmt::format("{}: no customer spawner in the scene", OpenSignT<M>::kTypeName));
}
}  // namespace

template <Mode M>
void OpenSignT<M>::show(bool open) {
  // The sk:: is needed: inside the class a plain show finds this one-argument member and hides the
  // free function.
  sk::show(closed_text, !open);
  sk::show(open_text, open);
  toggle = open;
}

template <Mode M>
void OpenSignT<M>::start() {
  auto* manager = GameplayManager<M>::instance.get();
  // Without a manager the sign starts as closed.
  const bool open = manager != nullptr && manager->shop_open();
  show(open);
  if (manager != nullptr) manager->set_shop_open(open);
}

template <Mode M>
void OpenSignT<M>::interact() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  const bool guide = store.get_int(k.guide_over) != 1;
  if (guide) {
    if (!manager->guide.is_at(GuideStep::open_shop)) return;
    // The guide opens the shop for its first customer; the shop key is written when the
    // guide's delivery starts.
    show(true);
    play_animation_state(sign_animation, kAnimationState);
    manager->set_shop_open(true);
    manager->guide.show_pointer(GuideStep::open_shop, false);
    manager->guide.show_pointer(GuideStep::take_counter, true);
    manager->guide.advance_from(GuideStep::open_shop);
    call_customers<M>(world());
    SoundBoard::play(&SoundBoard::key_sound);
    return;
  }
  turn(!toggle);
}

template <Mode M>
void OpenSignT<M>::turn(bool open) {
  auto* manager = GameplayManager<M>::instance.get();
  // Leaves before anything changes, so the sign, the manager and the stored key stay in agreement.
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  play_animation_state(sign_animation, kAnimationState);
  show(open);
  manager->set_shop_open(open);
  world().store().set_string(keys_for(M).shop_open, open ? "true" : "false");
  SoundBoard::play(&SoundBoard::key_sound);
  // Closing calls too: the spawner then finds the shop closed and sends nobody.
  call_customers<M>(world());
}

// Runs the whole tap, guide check included, rather than just setting toggle.
template <Mode M>
void OpenSignT<M>::unlock_toggle() {
  interact();
}

template <Mode M>
void OpenSignT<M>::visit(FieldVisitor& v) {
  v("open_text", open_text);
  v("closed_text", closed_text);
  v("sign_animation", sign_animation);
  v("toggle", toggle);
  v.method("interact", [this] { interact(); });
  v.method("unlock_toggle", [this] { unlock_toggle(); });
}

template class OpenSignT<Mode::grocery>;
template class OpenSignT<Mode::electronics>;

}  // namespace sk
