/*
 * Switches the player between walking the shop and standing at the counter, and carries out the
 * hands' buttons. The two station moves mirror each other: they swap the views and repoint the tap
 * camera, and outside the guide they write the counter key that on_enable reads to resume there.
 * Picking up goes through the hands first and then the manager, while putting back and placing go
 * to the shelf the manager has in view. The manager is looked up afresh on each call and may be
 * absent.
 */
#include "interaction/player_rig.h"

#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/sound_board.h"
#include "customers/customer_spawner.h"
#include "interaction/carrying.h"
#include "interaction/touch_input.h"
#include "platform/input/input_system.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/box_lids.h"
#include "stock/shelf_manager.h"

namespace sk {
namespace {}  // namespace

template <Mode M>
PlayerRigT<M>* PlayerRigT<M>::of_scene() {
  return GameplayManager<M>::template beside<PlayerRigT>();
}

template <Mode M>
void PlayerRigT<M>::on_enable() {
  // The handler holds a Ref, not the bare pointer, and resolves it on each request, so one that
  // arrives after the rig is gone does nothing.
  if (GameplayManager<M>* m = GameplayManager<M>::instance.get())
    m->counter_station = [rig = Ref<PlayerRigT>(this)] {
      if (PlayerRigT* r = rig.get()) r->take_counter();
    };
  if (world().store().get_int(keys_for(M).at_counter) == 1) take_counter();
}

template <Mode M>
void PlayerRigT<M>::on_disable() {
  // Takes back the handler set in on_enable, so a disabled rig no longer answers counter requests.
  if (GameplayManager<M>* m = GameplayManager<M>::instance.get()) m->counter_station = nullptr;
}

template <Mode M>
void PlayerRigT<M>::take_counter() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  show(walking_player, false);
  show(walking_controls, false);
  show(counter_player, true);
  // The walking player is moved although it is hidden. leave_counter shows it again without moving
  // it, so it reappears at the standing point, not where it walked from.
  if (GameObject* player = walking_player.get())
    if (GameObject* spot = counter_standing_point.get())
      player->set_position_and_rotation(spot->position(), spot->rotation());
  switch_ray_camera(counter_camera);
  // The view has already switched by now; only the leave button, the stored key and the guide need
  // the manager.
  if (m == nullptr) return;
  // The key is written only outside the guide, so a counter taken during the guide is not recorded
  // for on_enable.
  if (!m->guide_running()) {
    show(m->leave_counter_button, true);
    world().store().set_int(keys_for(M).at_counter, 1);
  } else if (m->guide.advance_from(GuideStep::take_counter)) {
    m->guide.show_pointer(GuideStep::take_counter, false);
  }
}

template <Mode M>
void PlayerRigT<M>::leave_counter() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  show(walking_player, true);
  show(walking_controls, true);
  show(counter_player, false);
  if (m != nullptr) show(m->leave_counter_button, false);
  // The counter's own words go with the counter view, over whatever the player opens next.
  if (CashCounterT<M>* counter = CashCounterT<M>::instance.get())
    show(counter->payment_done_message, false);
  switch_ray_camera(walking_camera);
  if (m != nullptr && !m->guide_running()) {
    world().store().set_int(keys_for(M).at_counter, 0);
  } else if (CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::instance.get()) {
    spawner->customers.clear();
  }
  SoundBoard::play(&SoundBoard::key_sound);
}

template <Mode M>
void PlayerRigT<M>::switch_ray_camera(const ObjectRef& camera) {
  TouchInputT<M>* touch = touch_input.get();
  // Without a touch input there is no ray to redirect, so this ends silently; a missing camera is
  // logged below.
  if (touch == nullptr) return;
  GameObject* object = camera.get();
  Camera* lens = object != nullptr ? object->get_component<Camera>() : nullptr;
  if (lens == nullptr) {
    Log::error(
        fmt::format("{}: the ray camera '{}' of the counter station has no Camera; taps keep "
                    "the camera they had",
                    kTypeName, object != nullptr ? object->name() : "(none)"));
    return;
  }
  touch->ray_camera = Ref<Camera>(lens);
}

template <Mode M>
void PlayerRigT<M>::pick_up_box() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  CarryingT<M>* hands = carrying.get();
  if (m == nullptr || hands == nullptr) {
    Log::error(fmt::format("{}: no carrying to pick up a box with", kTypeName));
    return;
  }
  // Without a box under the view ray the hands stay empty and nothing counts as carried.
  if (!hands->pick_up_object(m->box_under_view())) return;
  // Comes after the hands have accepted the box. The guide's log line below dereferences the box
  // in view, so it relies on that check having passed.
  m->hold_box(m->box_under_view());
  if (m->guide_running()) {
    Log::info(fmt::format("picked up '{}'", m->box_under_view()->name()));
    m->guide.show_pointer(GuideStep::pick_up_starter_box, false);
    m->guide.show_bin_pointer(false);
    m->guide.show_pointer(GuideStep::fill_first_shelf, true);
    m->guide.show_objective(Objective::put_items_on_shelf);
    m->guide.go_to(GuideStep::fill_first_shelf);
  }
  // Only electronics boxes get the lid button, and this branch is not instantiated for grocery.
  if constexpr (M == Mode::electronics)
    if (BoxLids* lids = BoxLids::of_scene()) lids->offer_lid_button();
}

template <Mode M>
void PlayerRigT<M>::pick_up_box(const ObjectRef& box) {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  CarryingT<M>* hands = carrying.get();
  if (m == nullptr || hands == nullptr || !box) {
    pick_up_box();
    return;
  }
  // The button version takes its box from the manager's view, so both the hands and the manager
  // must be pointed at the tapped box before it runs.
  hands->look_at_prop(box);
  m->look_at_box(box);
  pick_up_box();
}

template <Mode M>
void PlayerRigT<M>::give_item_back_to_box() {
  const GameplayManager<M>* m = GameplayManager<M>::instance.get();
  GameObject* shelf = m != nullptr ? m->shelf_in_view().get() : nullptr;
  if (shelf == nullptr) return;
  if (ShelfManagerT<M>* s = shelf->get_component<ShelfManagerT<M>>()) s->give_back_to_box();
}

template <Mode M>
void PlayerRigT<M>::place_item_on_shelf() {
  const InputSystem* input = world().template service<InputSystem>();
  // Called every frame, so it ends here unless the on-screen controls report P going down.
  if (input == nullptr || !input->on_screen().went_down(Key::p)) return;
  const GameplayManager<M>* m = GameplayManager<M>::instance.get();
  GameObject* shelf = m != nullptr ? m->shelf_in_view().get() : nullptr;
  if (shelf == nullptr) return;
  if (ShelfManagerT<M>* s = shelf->get_component<ShelfManagerT<M>>()) s->place_item();
}

template <Mode M>
void PlayerRigT<M>::update() {
  show_throw_button();
  place_item_on_shelf();
}

// Worked out anew each frame, so the button follows the carried box and the guide without being
// told of changes.
template <Mode M>
void PlayerRigT<M>::show_throw_button() {
  const GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return;
  // The guide offers the throw only once the starter box has been emptied onto the shelf.
  show(m->throw_button, m->is_carrying_box() &&
                            (m->guide.is_past(GuideStep::fill_first_shelf) || !m->guide_running()));
}

template <Mode M>
void PlayerRigT<M>::visit(FieldVisitor& v) {
  v("walking_player", walking_player);
  v("walking_controls", walking_controls);
  v("counter_player", counter_player);
  v("counter_standing_point", counter_standing_point);
  v("walking_camera", walking_camera);
  v("counter_camera", counter_camera);
  v("carrying", carrying);
  v("touch_input", touch_input);
  v.method("take_counter", [this] { take_counter(); });
  v.method("leave_counter", [this] { leave_counter(); });
  // Only the version without a parameter is exposed by name; the tap version needs a box.
  v.method("pick_up_box", [this] { pick_up_box(); });
  v.method("give_item_back_to_box", [this] { give_item_back_to_box(); });
}

// The header declares both instantiations extern, so leaving one out here would break linking for
// its users.
template class PlayerRigT<Mode::grocery>;
template class PlayerRigT<Mode::electronics>;

}  // namespace sk
