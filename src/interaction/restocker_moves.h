#pragma once
// Which shelf a restocker fills from a box: the decision alone, apart from its body.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

/// A shelf as the restocker sees it.
struct ShelfView {
  int items = 0;
  int capacity = 0;
  std::string product;  // empty while the shelf is empty
};

/// The emptiest shelf that takes `product`: with room, and empty or holding that product; the
/// first of equals. Nothing when no shelf takes it.
std::optional<std::size_t> emptiest_shelf_for(std::string_view product,
                                              const std::vector<ShelfView>& shelves);

}  // namespace sk
