#pragma once
// Fills a route's shelf group zone from the scene's shelves.
#include <cstddef>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On a shelf group zone (tag "getshelf") beside its `GroceryShelfGroup`. A route is a template and
/// cannot name the scene's shelves, so when the scene starts this gives a group that lists no
/// shelf the four shelves of the gameplay manager's `shelves` from `first_shelf` on. A
/// group the scene filled itself is left as it is.
template <Mode M>
class ShelfGroupLinkT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryShelfGroupLink" : "ElectronicsShelfGroupLink";
  static constexpr Mode kMode = M;
  /// Shelves in a group.
  static constexpr std::size_t kGroupSize = 4;

  int first_shelf = 0;  // index in the manager's `shelves` of the group's first shelf

  void start() override;
  void visit(FieldVisitor& v) override;
};
extern template class ShelfGroupLinkT<Mode::grocery>;
extern template class ShelfGroupLinkT<Mode::electronics>;

}  // namespace sk
