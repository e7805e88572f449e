#pragma once
// The two shops as types for typed tests, so each case is named after its shop.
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

}  // namespace sk::test
