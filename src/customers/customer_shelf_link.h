#pragma once
// Fills a route's shelf group zone from the scene's shelves.
#include <cstddef>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// On a shelf group zone (tag "getshelf") beside its `shelf_geter`. A route is a template and
/// cannot name the scene's shelves, so when the scene starts this gives a group that lists no
/// shelf the four shelves of the gameplay manager's `ShelfManagers` from `firstShelf` on. A
/// group the scene filled itself is left as it is.
template <Mode M>
class ShelfGroupLinkT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "ShelfGroupLink" : "ShelfGroupLinkElec";
  static constexpr Mode kMode = M;
  /// Shelves in a group.
  static constexpr std::size_t kGroupSize = 4;

  int firstShelf = 0;  // index in the manager's `ShelfManagers` of the group's first shelf

  void start() override;
  void visit(FieldVisitor& v) override;
};

using ShelfGroupLink = ShelfGroupLinkT<Mode::grocery>;
using ShelfGroupLinkElec = ShelfGroupLinkT<Mode::electronics>;

extern template class ShelfGroupLinkT<Mode::grocery>;
extern template class ShelfGroupLinkT<Mode::electronics>;

}  // namespace sk
