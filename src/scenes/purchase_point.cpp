/*
 * Turns the player's contact with a checkpoint into one call on the intro's controller or one
 * panel opened over the walker. The trigger opens the next point first; `act` then takes the step,
 * and its answer decides whether this checkpoint switches itself off. The controller is looked up
 * afresh on each contact.
 */
#include "scenes/purchase_point.h"

#include "core/highlight.h"
#include "platform/runtime/world.h"
#include "scenes/purchase_intro.h"

namespace sk {
namespace {
/// A purchase panel opens over the walker, whose controls hide meanwhile.
void offer(const PurchaseIntro& intro, const ObjectRef& panel) {
  show(panel, true);
  show(intro.walking_player_controls, false);
}
}  // namespace

void PurchasePoint::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(kPlayerTag)) return;
  show(next_point, true);
  if (act()) game_object().set_active(false);
}

bool PurchasePoint::act() {
  PurchaseIntro* intro = PurchaseIntro::instance.get();
  const bool any = get_in_car || get_out_of_car || talk || open_door || buy_shelf || buy_counter ||
                   buy_laptop_table || end_intro;
  // The result tells whether a flag is set, not whether a step was taken: with a flag set and no
  // controller alive it is true, and the checkpoint still switches itself off.
  if (!any || intro == nullptr) return any;
  if (get_in_car) {
    intro->enter_car();
  } else if (get_out_of_car) {
    intro->exit_car();
  } else if (talk) {
    intro->talk();
  } else if (open_door) {
    if (Animator* door = intro->door_animation.get()) door->play(PurchaseIntro::kDoorState);
    show(intro->checkpoint_marker, true);
  } else if (buy_shelf) {
    offer(*intro, intro->buy_shelf_panel);
  } else if (buy_counter) {
    offer(*intro, intro->buy_counter_panel);
  } else if (buy_laptop_table) {
    offer(*intro, intro->buy_laptop_panel);
  } else {
    // Only `end_intro` can be left here, since `any` was true.
    intro->skip_intro();
  }
  return true;
}

void PurchasePoint::visit(FieldVisitor& v) {
  v("get_in_car", get_in_car);
  v("get_out_of_car", get_out_of_car);
  v("talk", talk);
  v("open_door", open_door);
  v("buy_shelf", buy_shelf);
  v("buy_counter", buy_counter);
  v("buy_laptop_table", buy_laptop_table);
  v("end_intro", end_intro);
  v("next_point", next_point);
}

}  // namespace sk
