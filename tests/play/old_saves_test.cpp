// Saves are player data: a data folder written by an earlier version of the game (kept under
// tests/fixtures/saves/played_shops) opens in the shipped scenes with its boxes, shelves and
// cash as that version left them. Each shop was played after its guide: two boxes of one
// product and one of another ordered and delivered, five items of the first moved onto the
// first shelf from a box still in the hands, another box brought in with four items, prices
// set (the game keeps those for the run only), then paused. The files stay as they were
// written: a later version reads them, it does not rewrite them here.
#include <algorithm>
#include <string>

#include "play/played_shop.h"

namespace sk::test {
namespace {

struct SavedBox {
  int product;  // index in the shop's products
  int items;
  glm::vec3 at;
};

// What the earlier version wrote, the same in both shops.
const SavedBox kSavedBoxes[] = {
    {0, 12, {-4.0f, 0.5f, -4.0f}},
    {1, 12, {-4.0f, 0.5f, -2.0f}},
    {1, 4, {-1.0f, 0.5f, 2.0f}},
    {0, 7, {-3.0f, 0.55f, 1.45f}},  // the box that was in the hands
};
constexpr int kItemsOnFirstShelf = 5;
constexpr float kCash[] = {118.0f, 60.0f};  // by mode

template <class ModeConstant>
class OldSaves : public PlayedShop<ModeConstant> {
 protected:
  OldSaves() : PlayedShop<ModeConstant>("played_shops") {}
};
TYPED_TEST_SUITE(OldSaves, BothShops, ShopName);

TYPED_TEST(OldSaves, BoxesComeBackWithTheirProductsItemsAndPlaces) {
  this->open();
  const auto boxes = this->boxes_standing();
  ASSERT_EQ(boxes.size(), std::size(kSavedBoxes));
  for (const SavedBox& saved : kSavedBoxes) {
    SCOPED_TRACE(this->product(saved.product) + " box at " + std::to_string(saved.at.z));
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&](auto* box) {
      return glm::distance(box->game_object().position(), saved.at) < 0.05f;
    });
    ASSERT_NE(found, boxes.end()) << "no box where it was saved";
    const auto& box = **found;
    EXPECT_EQ(box.product_name, this->product(saved.product));
    EXPECT_EQ(box.top_item_index + 1, saved.items);
    EXPECT_EQ(static_cast<int>(box.items.size()), saved.items) << "filled from the save";
  }
}

TYPED_TEST(OldSaves, ShelvesCashAndTheGuideComeBackFromTheStore) {
  this->open();
  const auto shelves = this->sight().shelves();
  ASSERT_GE(shelves.size(), 4u);
  for (std::size_t i = 0; i < shelves.size(); ++i) {
    const auto& shelf = *shelves[i];
    SCOPED_TRACE("shelf " + std::to_string(i));
    const int items = i == 0 ? kItemsOnFirstShelf : 0;
    EXPECT_EQ(shelf.item_count, items);
    EXPECT_EQ(static_cast<int>(shelf.items_on_shelf.size()), items) << "items standing on it";
    EXPECT_EQ(this->store().get_string(shelf.product_key), i == 0 ? this->product(0) : "");
  }
  EXPECT_FLOAT_EQ(this->cash(), kCash[TestFixture::kMode == Mode::grocery ? 0 : 1]);
  EXPECT_EQ(this->store().get_int(this->keys().guide_over), 1);
  EXPECT_FALSE(this->sight().guide_running());
}

}  // namespace
}  // namespace sk::test
