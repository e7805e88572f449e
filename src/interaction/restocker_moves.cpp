/*
 * Scans the shelves once, keeping the index of the best so far.
 */
#include "interaction/restocker_moves.h"

namespace sk {

std::optional<std::size_t> emptiest_shelf_for(std::string_view product,
                                              const std::vector<ShelfView>& shelves) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < shelves.size(); ++i) {
    const ShelfView& s = shelves[i];
    if (s.items >= s.capacity) continue;
    if (s.items > 0 && s.product != product) continue;
    // The strict comparison keeps the earlier of equals: usable shelves holding 3, 1 and 1 give
    // index 1.
    if (!best || s.items < shelves[*best].items) best = i;
  }
  return best;
}

}  // namespace sk
