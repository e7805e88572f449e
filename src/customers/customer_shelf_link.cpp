/*
 * Copies a run of `kGroupSize` shelves from the gameplay manager's list into the shelf group on
 * the same object, once, in `start()`. Each precondition has its own early return, so the group
 * changes only after the last check holds.
 */
#include "customers/customer_shelf_link.h"

#include <algorithm>

#include "core/gameplay_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/services/log.h"
#include "stock/shelf_group.h"
#include "stock/shelf_manager.h"

namespace sk {

template <Mode M>
void ShelfGroupLinkT<M>::start() {
  const std::string& zone = game_object().name();
  ShelfGroupT<M>* group = game_object().template get_component<ShelfGroupT<M>>();
  if (group == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} beside it to fill", kTypeName, zone,
                           ShelfGroupT<M>::kTypeName));
    return;
  }
  // A list holding only empty references counts as unfilled; `assign` below replaces those
  // entries.
  if (std::any_of(group->shelves_of_group.begin(), group->shelves_of_group.end(),
                  [](const auto& shelf) { return !!shelf; }))
    return;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene to take the shelves from", kTypeName,
                           zone, GameplayManager<M>::kTypeName));
    return;
  }
  const auto& shelves = shelves_of(*manager);
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 8
  // shelves, `first_shelf` 4 passes (4 + 4 = 8) and takes 4 to 7, while 5 gives 9 and is logged.
  if (first_shelf < 0 || static_cast<std::size_t>(first_shelf) + kGroupSize > shelves.size()) {
    Log::error(
        fmt::format("{} on '{}': shelves has {} shelves, too few for a group of {} "
                    "from shelf {}",
                    kTypeName, zone, shelves.size(), kGroupSize, first_shelf));
    return;
  }
  const auto first = shelves.begin() + first_shelf;
  group->shelves_of_group.assign(first, first + static_cast<std::ptrdiff_t>(kGroupSize));
}

template <Mode M>
void ShelfGroupLinkT<M>::visit(FieldVisitor& v) {
  v("first_shelf", first_shelf);
}

template class ShelfGroupLinkT<Mode::grocery>;
template class ShelfGroupLinkT<Mode::electronics>;

}  // namespace sk
