#pragma once
// Unit tests that start from a count of items (on the shelves, bought at the counter) reach it
// through the gameplay manager's own operations.
#include <gtest/gtest.h>

namespace sk::test {

template <class Manager>
void count_items_on_shelves(Manager& manager, int items) {
  while (manager.items_on_shelves() < items) manager.count_item_placed();
  while (manager.items_on_shelves() > items) manager.count_item_taken();
}

template <class Manager>
void count_items_bought(Manager& manager, int items) {
  ASSERT_LE(manager.items_bought(), items) << "items bought only ever go up";
  while (manager.items_bought() < items) manager.count_item_bought();
}

}  // namespace sk::test
