#pragma once
// The two shops as types, for the typed tests that run once in each shop, and their names in
// test names: "Grocery" and "Electronics".
#include <gtest/gtest.h>

#include <string>

#include "core/mode.h"

namespace sk::test {

struct GroceryShop {
  static constexpr Mode value = Mode::grocery;
  static constexpr Mode kMode = value;
};
struct ElectronicsShop {
  static constexpr Mode value = Mode::electronics;
  static constexpr Mode kMode = value;
};

/// Every typed test over the two shops runs over this list:
/// `TYPED_TEST_SUITE(Shelves, BothShops, ShopName);`
using BothShops = ::testing::Types<GroceryShop, ElectronicsShop>;

/// Cash that pays for any order of the shipped boxes in either shop (two of each: six boxes).
inline constexpr float kEnoughForAnyBoxes = 5000.0f;

/// The shop's name as test names print it.
inline std::string shop_name(Mode mode) {
  return mode == Mode::grocery ? "Grocery" : "Electronics";
}

/// Names each case of a typed test over `BothShops` after its shop.
struct ShopName {
  template <class Shop>
  static std::string GetName(int /*index*/) {
    return shop_name(Shop::value);
  }
};

}  // namespace sk::test
