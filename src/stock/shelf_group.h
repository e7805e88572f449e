#pragma once
// The shelves a customer stop serves.
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "stock/shelf_manager.h"

namespace sk {

/// On a customer stop: the group of shelves (at least four, in order) that a customer takes
/// items from, the first that holds any.
template <Mode M>
class ShelfGroupT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryShelfGroup" : "ElectronicsShelfGroup";

  std::vector<Ref<ShelfManagerT<M>>> shelves_of_group;

  void visit(FieldVisitor& v) override;
};
extern template class ShelfGroupT<Mode::grocery>;
extern template class ShelfGroupT<Mode::electronics>;

}  // namespace sk
