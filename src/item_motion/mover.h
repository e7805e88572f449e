#pragma once
// The glide of a product item between a box and a shelf.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On every product item of boxes and shelves. A shelf starts a glide to a slot; the item
/// glides there for one second and then stays where it is, arrived or not.
template <Mode M>
class ItemMoverT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryItemMover" : "ElectronicsItemMover";
  /// How long a glide lasts before the item stops wherever it is.
  static constexpr float kGlideSeconds = 1.0f;

  bool destination = false;   // gliding from the box to a shelf slot
  bool return_point = false;  // gliding from the shelf back to a box slot
  ObjectRef glide;            // the target of the latest glide, either way

  /// Starts the glide onto a shelf slot.
  void glide_to(bool to_destination, ObjectRef saved);
  /// Starts the glide back into a box slot.
  void glide_back(bool to_destination, ObjectRef saved);
  /// End of the forward glide.
  void stop_glide();
  /// End of the glide back.
  void stop_glide_back();

  void update() override;
  void visit(FieldVisitor& v) override;
};
extern template class ItemMoverT<Mode::grocery>;
extern template class ItemMoverT<Mode::electronics>;

}  // namespace sk
