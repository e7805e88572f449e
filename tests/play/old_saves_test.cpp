// Saves are player data: a data folder written by an earlier version of the game (kept under
// tests/fixtures/saves/played_shops) opens in the shipped scenes with its boxes, shelves and
// cash as that version left them. Each shop was played after its guide: two boxes of one
// product and one of another ordered and delivered, five items of the first moved onto the
// first shelf from a box still in the hands, another box brought in with four items, prices
// set (the game keeps those for the run only), then paused. The files stay as they were
// written: a later version reads them, it does not rewrite them here.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/mode_names.h"
#include "common/temp_dir.h"
#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "game/game_session.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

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
class OldSaves : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Box = DeliveryBoxT<kMode>;

  OldSaves() {
    std::filesystem::copy(SK_TEST_FIXTURES_DIR "/saves/played_shops", data_.path(),
                          std::filesystem::copy_options::recursive);
    SessionOptions options;
    options.data_dir = data_.path().string();
    session_ = std::make_unique<GameSession>(options);
  }

  void open() {
    ASSERT_TRUE(session_->open_gameplay(kMode));
    for (int frame = 0; frame < 6; ++frame) session_->world().tick(1.0 / 60.0);
  }
  static std::string product(int index) {
    return std::string(profile_of(kMode).products[static_cast<std::size_t>(index)]);
  }

  TempDir data_;
  std::unique_ptr<GameSession> session_;
};
using Shops = ::testing::Types<GroceryShop, ElectronicsShop>;
TYPED_TEST_SUITE(OldSaves, Shops);

TYPED_TEST(OldSaves, BoxesComeBackWithTheirProductsItemsAndPlaces) {
  this->open();
  std::vector<typename TestFixture::Box*> boxes;
  for (const ObjectRef& o : this->session_->world().find_all_with_tag("canPickUp"))
    if (auto* box = o->template get_component<typename TestFixture::Box>()) boxes.push_back(box);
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
  auto& manager = *GameplayManager<TestFixture::kMode>::instance;
  ASSERT_GE(shelves_of(manager).size(), 4u);
  for (std::size_t i = 0; i < shelves_of(manager).size(); ++i) {
    const auto& shelf = *shelves_of(manager)[i];
    SCOPED_TRACE("shelf " + std::to_string(i));
    const int items = i == 0 ? kItemsOnFirstShelf : 0;
    EXPECT_EQ(shelf.item_count, items);
    EXPECT_EQ(static_cast<int>(shelf.items_on_shelf.size()), items) << "items standing on it";
    EXPECT_EQ(this->session_->store().get_string(shelf.product_key),
              i == 0 ? this->product(0) : "");
  }
  const StoredKeys& keys = keys_for(TestFixture::kMode);
  EXPECT_FLOAT_EQ(this->session_->store().get_float(keys.cash),
                  kCash[TestFixture::kMode == Mode::grocery ? 0 : 1]);
  EXPECT_EQ(this->session_->store().get_int(keys.guide_over), 1);
  EXPECT_FALSE(manager.guide_running());
}

}  // namespace
}  // namespace sk::test
