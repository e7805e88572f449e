// Delivery boxes fill themselves just after they appear; the electronics box has a lid that
// must be opened before its items can move.
#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/sound_board.h"
#include "item_motion/mover.h"
#include "platform/services/log.h"
#include "shop_floor.h"
#include "stock/box_lids.h"

namespace sk::test {
namespace {

// Checks how a delivery box fills itself from its product name and top index shortly after it
// appears, and how the lid buttons of the electronics shop follow the carried box. The filling
// tests create a box from its template, may change its contents, and only then let the game run
// past the filling moment, so the contents must be set before that run. The lid tests work on the
// box the manager holds; without hold_box() the lid calls change nothing.
template <class ModeConstant>
class DeliveryBox : public ShopFloor<ModeConstant> {};
TYPED_TEST_SUITE(DeliveryBox, BothShops, ShopName);

TYPED_TEST(DeliveryBox, FillsItselfJustAfterItAppearsWithItemsOfItsProductAtItsSlots) {
  this->open(true);
  for (int product = 0; product < 3; ++product) {
    SCOPED_TRACE(this->product(product));
    // The box stands away from the origin and unrotated (glm takes w first), so items left at the
    // origin instead of at the box's slots would be noticed.
    ObjectRef box_object = this->world().instantiate(
        this->template_of(this->product(product) + "Box"), {2, 0.5f, 1}, glm::quat(1, 0, 0, 0));
    auto& box = *box_object->template get_component<typename TestFixture::Box>();
    // The two runs straddle the filling moment: 0.05 s is still before 0.07 s, and 0.05 + 0.05 =
    // 0.10 s is past it.
    this->game().run(0.05);
    EXPECT_TRUE(box.items.empty()) << "nothing before 0.07 s";
    this->game().run(0.05);

    ASSERT_EQ(box.items.size(), 12u);
    // The index names the topmost item, so it is one less than the count: 12 items give 11, and an
    // empty box has -1.
    EXPECT_EQ(box.top_item_index, 11);
    EXPECT_EQ(box.item_template.size(), box.item_slots.size());
    for (std::size_t k = 0; k < box.items.size(); ++k) {
      GameObject& item = *box.items[k];
      EXPECT_EQ(item.name(), this->product(product) + "Item");
      EXPECT_EQ(item.parent(), box_object);
      EXPECT_NEAR(glm::distance(item.position(), box.item_slots[k]->position()), 0.0f, 1e-5f);
      EXPECT_NE(item.template get_component<ItemMoverT<TestFixture::kMode>>(), nullptr);
    }
  }
}

TYPED_TEST(DeliveryBox, ARestoredBoxRefillsFromTheContentsItWasGiven) {
  this->open(true);
  ObjectRef box_object = this->world().instantiate(this->template_of(this->product(0) + "Box"));
  auto& box = *box_object->template get_component<typename TestFixture::Box>();
  // What the save-game snapshot puts back before the box starts.
  box.product_name = this->product(2);
  // Index 4 means five items, 0 to 4. The product differs from the template's own, so leftovers of
  // the template's contents would show.
  box.top_item_index = 4;
  this->game().run(0.1);
  ASSERT_EQ(box.items.size(), 5u);
  for (const ObjectRef& item : box.items) EXPECT_EQ(item->name(), this->product(2) + "Item");
}

TYPED_TEST(DeliveryBox, DamagedContentsLeaveTheTopIndexOnTheTopItemThatExists) {
  struct Case {
    const char* story;
    std::string product;
    int top_index;
    int expected_top;
  };
  // An index of -1 is a proper empty box. An unknown product fills nothing and drops the index
  // from 5 to -1, and 20 is cut to 11, the last of 12 slots.
  const Case cases[] = {
      {"an empty box", this->product(1), -1, -1},
      {"a product this shop does not sell", "Banana", 5, -1},
      {"more items than slots", this->product(1), 20, 11},
  };
  this->open(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    ObjectRef box_object = this->world().instantiate(this->template_of(this->product(0) + "Box"));
    auto& box = *box_object->template get_component<typename TestFixture::Box>();
    box.product_name = c.product;
    box.top_item_index = c.top_index;
    LogCapture log;
    this->game().run(0.1);
    EXPECT_EQ(box.top_item_index, c.expected_top);
    // The index and the list must agree after a repair too: -1 gives 0 items and 11 gives 12. A
    // higher index would point past the list.
    EXPECT_EQ(box.items.size(), static_cast<std::size_t>(c.expected_top + 1));
    // The log stays empty exactly when the index was left alone, so the plain empty box must not
    // be reported as damage.
    EXPECT_EQ(log.lines().empty(), c.top_index == c.expected_top) << "damage is reported";
  }
}

using ElectronicsFloor = ShopFloor<ElectronicsShop>;

TEST_F(ElectronicsFloor, ABoxSavedOpenComesBackWithItsLidOpen) {
  open(true);
  for (const bool saved_open : {true, false}) {
    ObjectRef box_object = world().instantiate(template_of("MouseBox"));
    auto& box = *box_object->get_component<Box>();
    // Set before the box has started, as a restored save would do it; the start-up then picks the
    // lid's animation.
    box.is_open = saved_open;
    game().run(0.1);
    EXPECT_EQ(box.animation_state(), saved_open ? "box OpenAnim" : "");
    // A closed lid stops items from moving to a shelf, but not the box from filling itself.
    EXPECT_EQ(box.items.size(), 12u);
  }
}

TEST_F(ElectronicsFloor, TheLidButtonsFollowTheCarriedBox) {
  GameplayManager<Mode::electronics>& m = open(true);
  Box& box = delivered_box(0);
  const AudioSource& click = *SoundBoard::instance->key_sound;
  const int clicks = click.play_count();
  m.hold_box(box.object());

  lids_of(m).offer_lid_button();
  EXPECT_TRUE(lids_of(m).open_box_button->active_self());
  EXPECT_FALSE(lids_of(m).close_box_button->active_self());

  lids_of(m).open_box();
  EXPECT_TRUE(box.is_open);
  EXPECT_EQ(box.animation_state(), "box OpenAnim");
  EXPECT_FALSE(lids_of(m).open_box_button->active_self());
  EXPECT_TRUE(lids_of(m).close_box_button->active_self());

  // Both buttons are set wrong on purpose, so offer_lid_button() has to work them out from the
  // box's state and cannot just leave them as they were.
  lids_of(m).open_box_button->set_active(true);
  lids_of(m).close_box_button->set_active(false);
  lids_of(m).offer_lid_button();
  EXPECT_FALSE(lids_of(m).open_box_button->active_self()) << "an open box offers the close button";
  EXPECT_TRUE(lids_of(m).close_box_button->active_self());

  lids_of(m).close_box();
  EXPECT_FALSE(box.is_open);
  EXPECT_EQ(box.animation_state(), "box OpenAnim close");
  EXPECT_TRUE(lids_of(m).open_box_button->active_self());
  EXPECT_FALSE(lids_of(m).close_box_button->active_self());
  // One click for opening and one for closing; the two calls that only offer a button are silent.
  EXPECT_EQ(click.play_count(), clicks + 2);
}

TEST_F(ElectronicsFloor, DuringTheGuideAnOpenedBoxOffersNoCloseButton) {
  GameplayManager<Mode::electronics>& m = open(false);
  Box& box = starter_box();
  m.hold_box(box.object());
  lids_of(m).offer_lid_button();
  lids_of(m).open_box();
  EXPECT_TRUE(box.is_open);
  // With both buttons hidden the player cannot shut the box again while the guide runs.
  EXPECT_FALSE(lids_of(m).open_box_button->active_self());
  EXPECT_FALSE(lids_of(m).close_box_button->active_self());
}

TEST_F(ElectronicsFloor, TheLidButtonsDoNothingWithoutACarriedBox) {
  GameplayManager<Mode::electronics>& m = open(true);
  // With nothing carried, each of the three calls has to return without touching a box or showing
  // a button.
  lids_of(m).open_box();
  lids_of(m).close_box();
  lids_of(m).offer_lid_button();
  EXPECT_FALSE(lids_of(m).open_box_button->active_self());
  EXPECT_FALSE(lids_of(m).close_box_button->active_self());
}

}  // namespace
}  // namespace sk::test
