#pragma once
// The two shops every played story is told in.
#include <gtest/gtest.h>

#include "common/mode_names.h"

namespace sk::test {

using PlayedShops = ::testing::Types<GroceryShop, ElectronicsShop>;

}  // namespace sk::test
