#pragma once
// The player rig: the walking player and the counter view with their cameras, the counter
// station between them, and the hands' buttons (pick up, put back, place, throw).
#include "core/gameplay_manager.h"
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class CarryingT;
template <Mode M>
class TouchInputT;

/// Sits beside the gameplay manager and answers its counter station requests.
template <Mode M>
class PlayerRigT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryPlayerRig" : "ElectronicsPlayerRig";
  static constexpr Mode kMode = M;

  ObjectRef walking_player;
  ObjectRef walking_controls;
  ObjectRef counter_player;
  ObjectRef counter_standing_point;
  ObjectRef walking_camera;
  ObjectRef counter_camera;
  Ref<CarryingT<M>> carrying;       // the player's hands
  Ref<TouchInputT<M>> touch_input;  // casts the player's taps into the shop

  /// The player rig of the running gameplay scene, if it has one.
  static PlayerRigT* of_scene();

  /// Puts the player at the checkout counter: the counter view replaces the walking player,
  /// whose taps now go through `counter_camera`. After the guide the leave button shows and
  /// the counter key remembers the station; during it the guide moves to its serving step.
  void take_counter();
  /// Takes the player back to walking the shop floor, taps through `walking_camera` again.
  /// After the guide the counter key forgets the station; during it the customers waiting
  /// are sent off the spawner's list.
  void leave_counter();

  /// The pick-up button: picks up the box under the view ray (`box_under_view`). During the
  /// guide it always sets the guide to filling the shelf.
  void pick_up_box();
  /// A tap on `box`: the box tapped becomes the one in view, and is picked up as above.
  void pick_up_box(const ObjectRef& box);
  /// The put-back button: the current shelf gives its last item back to the carried box.
  void give_item_back_to_box();

  /// Answers the manager's counter requests; a scene remembered at the counter starts there.
  void on_enable() override;
  void on_disable() override;
  /// The hands' checks: the throw button's visibility and the place key.
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void place_item_on_shelf();
  void show_throw_button();
  void switch_ray_camera(const ObjectRef& camera);
};
extern template class PlayerRigT<Mode::grocery>;
extern template class PlayerRigT<Mode::electronics>;

/// The player rig beside `manager`; the scene must have one.
template <Mode M>
PlayerRigT<M>& rig_of(GameplayManager<M>& manager) {
  return component_beside<PlayerRigT<M>>(manager);
}

}  // namespace sk
