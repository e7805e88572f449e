/*
 * Opens and closes the box the player carries and keeps two buttons in step with its lid. Each
 * action looks up the carried box afresh through the gameplay manager and does nothing without
 * one. The lid's state lives in the box's is_open, so offer_lid_button can work out the buttons
 * from that flag alone.
 */
#include "stock/box_lids.h"

#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/sound_board.h"
#include "platform/runtime/world.h"
#include "stock/delivery_box.h"

namespace sk {
namespace {
using Manager = GameplayManager<Mode::electronics>;
using Box = DeliveryBoxT<Mode::electronics>;

// Null without a manager, with empty hands, or when the carried object has no electronics box on
// it.
Box* carried_box() {
  const Manager* manager = Manager::instance.get();
  GameObject* carried = manager != nullptr ? manager->carried_box().get() : nullptr;
  return carried != nullptr ? carried->get_component<Box>() : nullptr;
}
}  // namespace

BoxLids* BoxLids::of_scene() {
  return Manager::beside<BoxLids>();
}

void BoxLids::offer_lid_button() {
  const Box* box = carried_box();
  if (box == nullptr) return;
  show(close_box_button, box->is_open);
  show(open_box_button, !box->is_open);
}

void BoxLids::open_box() {
  Box* box = carried_box();
  if (box == nullptr) return;
  box->open_lid();
  // During the guide an opened box stays open.
  const Manager* manager = Manager::instance.get();
  if (manager != nullptr && !manager->guide_running()) show(close_box_button, true);
  show(open_box_button, false);
  SoundBoard::play(&SoundBoard::key_sound);
}

void BoxLids::close_box() {
  Box* box = carried_box();
  if (box == nullptr) return;
  // Unlike open_lid, closing has no method on the box that also sets the flag, so both are done
  // here; with a stale flag offer_lid_button would show the wrong button.
  box->play_animation(Box::kCloseState);
  box->is_open = false;
  show(close_box_button, false);
  show(open_box_button, true);
  SoundBoard::play(&SoundBoard::key_sound);
}

void BoxLids::hide_buttons() {
  show(open_box_button, false);
  show(close_box_button, false);
}

void BoxLids::visit(FieldVisitor& v) {
  v("open_box_button", open_box_button);
  v("close_box_button", close_box_button);
  v.method("offer_lid_button", [this] { offer_lid_button(); });
  v.method("open_box", [this] { open_box(); });
  v.method("close_box", [this] { close_box(); });
}

}  // namespace sk
