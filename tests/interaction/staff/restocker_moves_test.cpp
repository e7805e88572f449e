// Which shelf the restocker fills from a box.
#include "interaction/restocker_moves.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(RestockerMoves, TheEmptiestShelfThatTakesTheBoxsProduct) {
  struct Case {
    const char* story;
    std::vector<ShelfView> shelves;
    std::optional<std::size_t> pick;
  };
  // An empty pick means that no shelf will do. In the first case the empty shelf, index 1, wins
  // over index 0 with its 5 pears, although both have room; the Apple shelf is both full and of
  // another product.
  const Case cases[] = {
      {"an empty shelf before one of the product with less room",
       {{5, 12, "Pear"}, {0, 12, ""}, {12, 12, "Apple"}},
       1},
      {"the product's shelf with fewer items",
       {{9, 12, "Pear"}, {3, 12, "Pear"}, {1, 12, "Apple"}},
       1},
      {"the first of equals", {{0, 12, ""}, {0, 12, ""}}, 0},
      {"a full shelf of the product takes nothing", {{12, 12, "Pear"}, {2, 12, "Apple"}}, {}},
      {"no shelf at all", {}, {}},
      {"a shelf with no slots takes nothing", {{0, 0, ""}}, {}},
  };
  // The box holds Pear in every case; only the shelves differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    EXPECT_EQ(emptiest_shelf_for("Pear", c.shelves), c.pick);
  }
}

}  // namespace
}  // namespace sk
