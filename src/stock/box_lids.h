#pragma once
// The electronics shop's lid buttons: the carried box is opened or closed with them.
#include "core/gameplay_manager.h"
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// Sits beside the electronics gameplay manager and works on its carried box.
class BoxLids : public Component {
 public:
  static constexpr const char* kTypeName = "ElectronicsBoxLids";
  static constexpr Mode kMode = Mode::electronics;

  ObjectRef open_box_button;
  ObjectRef close_box_button;

  /// The box lids of the running electronics scene, if it has them.
  static BoxLids* of_scene();

  /// Shows the lid button that fits the carried box (close if open, else open).
  void offer_lid_button();
  /// Opens the carried box; during the guide no close button is offered.
  void open_box();
  /// Closes the carried box.
  void close_box();
  /// Hides both buttons: the box has left the hands.
  void hide_buttons();

  void visit(FieldVisitor& v) override;
};

/// The box lids beside the electronics `manager`; the scene must have them.
template <Mode M>
BoxLids& lids_of(GameplayManager<M>& manager) {
  static_assert(M == Mode::electronics, "only the electronics shop has lid buttons");
  return component_beside<BoxLids>(manager);
}

}  // namespace sk
