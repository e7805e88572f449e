// Shelves take items from the carried box one at a time, give them back, store what they
// hold once the guide is over and rebuild it at the next start.
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "core/price_record.h"
#include "platform/services/log.h"
#include "shop_floor.h"
#include "stock/shelf_manager.h"

namespace sk::test {
namespace {

// Moves items between the carried box and the shelves in both shops and checks that the shelf's
// list, its count, the box's top index, the manager's total and the stored keys stay in step. A
// test opens the shop, carries a box, then places items or gives them back; both need the shelf in
// view and a box that suits its product. With the guide over, changes go to the store at once, and
// the next open() rebuilds the shelves from there. Damaged stored values and the uniqueness of the
// keys are covered as well.
template <class ModeConstant>
class Shelves : public ShopFloor<ModeConstant> {
 protected:
  // The reference belongs to the shelf and ends with its scene; a test that reopens the shop and
  // still needs the key has to copy it.
  const std::string& count_key(int shelf) { return this->shelf(shelf).count_key; }
  const std::string& product_key(int shelf) { return this->shelf(shelf).product_key; }
  bool label_shown(int shelf) { return this->shelf(shelf).price_label->active_self(); }
  const std::string& label(int shelf) { return this->shelf(shelf).price_text->text; }
};
TYPED_TEST_SUITE(Shelves, BothShops, ShopName);

TYPED_TEST(Shelves, TheTwelfthItemIsAcceptedMovingTheGuideOnAndTheThirteenthRefused) {
  auto& m = this->open(false);
  auto& box = this->starter_box();
  m.guide.go_to(GuideStep::fill_first_shelf);  // the starter box was picked up
  this->carry(box);

  // place() returns how many items the shelf accepted, not how many were asked for.
  EXPECT_EQ(this->place(0, 12), 12);
  EXPECT_EQ(box.top_item_index, -1);
  EXPECT_TRUE(box.items.empty());
  EXPECT_EQ(this->shelf(0).items_on_shelf.size(), 12u);
  EXPECT_EQ(m.items_on_shelves(), 12);
  // The box is empty: the guide asks for the throw, not for more items.
  EXPECT_EQ(m.guide.step(), GuideStep::throw_box_and_set_price);
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::throw_empty_box));

  // By now the shelf is full and the box is empty, so a further item is refused and the count
  // returned is 0.
  EXPECT_EQ(this->place(0, 1), 0);
  this->place(0, 1);
  EXPECT_EQ(m.guide.step(), GuideStep::throw_box_and_set_price) << "the step moves once";
  EXPECT_FALSE(this->store().has_key(this->count_key(0))) << "nothing is stored during the guide";
  EXPECT_FALSE(this->store().has_key(this->product_key(0)));
}

TYPED_TEST(Shelves, PlacedItemsGlideOntoTheirSlotsAndTheLabelShowsTheSellingPrice) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0);
  this->carry(box);
  ASSERT_EQ(this->place(0, 3), 3);
  // Gives the glide time to finish; until then the items are still on their way and not at their
  // slots.
  this->game().run(1.1);

  auto& shelf = this->shelf(0);
  for (std::size_t k = 0; k < 3; ++k) {
    GameObject& item = *shelf.items_on_shelf[k];
    EXPECT_NEAR(glm::distance(item.position(), shelf.item_spots[k]->position()), 0.0f, 1e-4f);
    EXPECT_EQ(item.parent(), shelf.object());
    // Items in a carried box are on layer 6, so a placed item has to be put back on layer 0.
    EXPECT_EQ(item.layer(), 0);
  }
  EXPECT_EQ(box.items.size(), 9u);
  EXPECT_TRUE(this->label_shown(0));
  const float price = price_record<TestFixture::kMode>(m.price_records[0])->selling_price;
  EXPECT_EQ(this->label(0), fmt::format("{:.1f} $", price));
}

TYPED_TEST(Shelves, APlacementIsRefusedWithoutABoxOfTheShelfsProductInViewAndRoomOnTheShelf) {
  struct Case {
    const char* story;
    std::function<void()> arrange;  // leaves the player ready to place on shelf 0
  };
  const Case cases[] = {
      {"no box carried",
       [this] {
         this->carry(this->delivered_box(0));
         // The loop below still dereferences carried_box() in this case, so the manager must go on
         // naming the last box after it is dropped.
         this->manager().drop_box();
       }},
      {"the view on another shelf",
       [this] {
         this->carry(this->delivered_box(0));
         this->look_at(2);
       }},
      {"another product on the shelf",
       [this] {
         this->carry(this->delivered_box(0));
         // One item ties the shelf to product 0, so the box of product 1 is refused although there
         // is plenty of room.
         this->place(0, 1);
         this->carry(this->delivered_box(1));
       }},
      {"an empty box", [this] { this->carry(this->delivered_box(0, 0)); }},
      {"a full shelf",
       [this] {
         this->carry(this->delivered_box(0));
         this->place(0, 12);
         // A second, full box, so that the lack of room on the shelf is the only ground for
         // refusal.
         this->carry(this->delivered_box(0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // Shelf contents are stored once the guide is over, so without a fresh install the items of
    // one case would return in the next.
    this->fresh_install();
    this->open(true);
    // Comes before arrange(), so that a case can turn the view elsewhere.
    this->look_at(0);
    c.arrange();
    auto& shelf = this->shelf(0);
    const int on_shelf = shelf.item_count;
    auto* box = this->manager().carried_box()->template get_component<typename TestFixture::Box>();
    const int in_box = box->top_item_index;
    shelf.place_item();
    EXPECT_EQ(shelf.item_count, on_shelf);
    EXPECT_EQ(box->top_item_index, in_box);
  }
}

TYPED_TEST(Shelves, AnEmptyBoxHeldAtAFullShelfTakesItemsBackAndBecomesABoxOfItsProduct) {
  auto& m = this->open(true);
  this->carry(this->delivered_box(0));
  this->place(0, 12);
  // Delivered as a box of product 1 without items: being empty, it may take on whatever product
  // the shelf gives back.
  auto& empty = this->delivered_box(1, 0);
  this->carry(empty);
  this->look_at(0).give_back_to_box();

  EXPECT_EQ(empty.product_name, this->product(0));
  // Index 0 means one item in the box; the shelf goes from 12 to 11 to match.
  EXPECT_EQ(empty.top_item_index, 0);
  ASSERT_EQ(empty.items.size(), 1u);
  GameObject& item = *empty.items[0];
  EXPECT_EQ(item.parent(), empty.object());
  EXPECT_EQ(item.layer(), 6);
  this->game().run(1.1);
  EXPECT_NEAR(glm::distance(item.position(), empty.item_slots[0]->position()), 0.0f, 1e-4f);
  EXPECT_EQ(this->shelf(0).item_count, 11);
  EXPECT_EQ(m.items_on_shelves(), 11);
  EXPECT_EQ(this->store().get_int(this->count_key(0)), 11);
}

TYPED_TEST(Shelves, APutBackIsRefusedForAFullBoxAnotherProductOrAnEmptyShelf) {
  struct Case {
    const char* story;
    int box_product;
    int box_items;
    int shelf_items;
  };
  // The full box matches the shelf's product, and the box of another product has room with 5 of
  // 12, so each row has just one reason for refusal.
  const Case cases[] = {
      {"a full box", 0, 12, 3},
      {"a box of another product", 1, 5, 3},
      {"an empty shelf", 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    this->fresh_install();
    this->open(true);
    this->carry(this->delivered_box(0));
    // In the last row this asks for 0 items, which leaves the shelf as empty as it was.
    this->place(0, c.shelf_items);
    auto& box = this->delivered_box(c.box_product, c.box_items);
    this->carry(box);
    this->look_at(0).give_back_to_box();
    EXPECT_EQ(this->shelf(0).item_count, c.shelf_items);
    // The box's index is one below its count: 12 items stay at 11 and 5 stay at 4.
    EXPECT_EQ(box.top_item_index, c.box_items - 1);
  }
}

TYPED_TEST(Shelves, TakingTheOnlyItemBackEmptiesTheShelfForAnyProduct) {
  this->open(true);
  auto& box = this->delivered_box(0, 1);
  this->carry(box);
  this->place(0, 1);
  EXPECT_TRUE(this->label_shown(0));
  EXPECT_EQ(this->store().get_string(this->product_key(0)), this->product(0));

  this->look_at(0).give_back_to_box();
  EXPECT_EQ(this->shelf(0).item_count, 0);
  EXPECT_FALSE(this->label_shown(0));
  EXPECT_EQ(this->store().get_string(this->product_key(0)), this->product(0))
      << "kept until a put-back finds the shelf empty";
  // Moves no item, but finding the shelf empty is what clears its stored product. Until then the
  // name stays, even with a count of 0.
  this->shelf(0).give_back_to_box();
  EXPECT_EQ(this->store().get_string(this->product_key(0)), "");

  // Product 2 goes onto a shelf that held product 0, so emptying it must also have lifted the tie
  // to the old product.
  this->carry(this->delivered_box(2));
  EXPECT_EQ(this->place(0, 2), 2);
  EXPECT_EQ(this->shelf(0).product_on_shelf, this->product(2));
  EXPECT_EQ(this->store().get_string(this->product_key(0)), this->product(2));
  EXPECT_EQ(this->store().get_int(this->count_key(0)), 2);
}

TYPED_TEST(Shelves, ARestartWithFiveStoredItemsShowsThemAtTheFirstSlotsWithTheCurrentPrice) {
  // The player's price lives in the shared record for the run of the app.
  auto record = price_record<TestFixture::kMode>(this->template_of(this->product(0) + "Price"));
  // Set before the shop opens, because the label of a restored shelf is written from the record
  // during start-up.
  record->selling_price = record->cost + 0.5f;
  // This first opening only serves to learn the shelf's key names. The contents written next are
  // read at the following start.
  this->open(true);
  this->store().set_int(this->count_key(0), 5);
  this->store().set_string(this->product_key(0), this->product(0));

  // The second start shows that restoring leaves the stored contents intact: five items stay five
  // and are neither lost nor added twice.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "second start");
    auto& m = this->open(true);
    auto& shelf = this->shelf(0);
    ASSERT_EQ(shelf.item_count, 5);
    ASSERT_EQ(shelf.items_on_shelf.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
      GameObject& item = *shelf.items_on_shelf[k];
      EXPECT_EQ(item.name(), this->product(0) + "Item");
      EXPECT_EQ(item.parent(), shelf.object());
      EXPECT_NEAR(glm::distance(item.position(), shelf.item_spots[k]->position()), 0.0f, 1e-4f);
      // The item takes over its slot's scale unchanged, so this is an exact comparison, while
      // positions are allowed a small error.
      EXPECT_EQ(item.local_scale(), shelf.item_spots[k]->local_scale());
    }
    EXPECT_TRUE(this->label_shown(0));
    EXPECT_EQ(this->label(0), fmt::format("{:.1f} $", record->selling_price));
    EXPECT_EQ(m.items_on_shelves(), 5);
    EXPECT_FALSE(this->label_shown(1)) << "the other shelves are empty";
  }
}

TYPED_TEST(Shelves, DamagedStoredContentsRestoreOnlyWhatFitsAndTheShelfStaysUsable) {
  struct Case {
    const char* story;
    int stored_count;
    std::string stored_product;
    int restored;
  };
  // 40 is cut to the 12 slots and -3 counts as 0. Without a product the shop sells there is
  // nothing to build, so those rows also restore 0 items.
  const Case cases[] = {
      {"more than the shelf holds", 40, this->product(0), 12},
      {"a negative count", -3, this->product(0), 0},
      {"a product the shop does not sell", 5, "Banana", 0},
      {"a count without a product", 5, "", 0},
  };
  this->open(true);
  // Copies, because every row reopens the shop and the shelf that owned the strings is gone by
  // then.
  const std::string count_key = this->count_key(0);
  const std::string product_key = this->product_key(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    this->store().set_int(count_key, c.stored_count);
    this->store().set_string(product_key, c.stored_product);
    // The capture starts before the shop opens, since the damage is found and reported while the
    // shelves are being restored.
    LogCapture log;
    auto& m = this->open(true);
    EXPECT_FALSE(log.lines().empty()) << "the damage is reported";
    EXPECT_EQ(this->shelf(0).item_count, c.restored);
    EXPECT_EQ(this->shelf(0).items_on_shelf.size(), static_cast<std::size_t>(c.restored));
    EXPECT_EQ(m.items_on_shelves(), c.restored);
    EXPECT_EQ(this->label_shown(0), c.restored > 0);

    if (c.restored == 0) {
      // Uses product 1, which no row has stored, to show that a bad name or count does not leave
      // the shelf tied to a product.
      this->carry(this->delivered_box(1));
      EXPECT_EQ(this->place(0, 1), 1) << "an empty shelf takes any product";
    }
  }
}

TYPED_TEST(Shelves, AfterTheGuideEveryChangeOfCountOrProductIsStoredAtOnce) {
  this->open(true);
  this->carry(this->delivered_box(1));
  this->place(1, 1);
  EXPECT_EQ(this->store().get_int(this->count_key(1)), 1);
  EXPECT_EQ(this->store().get_string(this->product_key(1)), this->product(1));
  // Counts add up across calls: 1 + 2 = 3 here, and the put-back below makes it 2. The store is
  // read straight after each step, with no time run in between.
  this->place(1, 2);
  EXPECT_EQ(this->store().get_int(this->count_key(1)), 3);
  this->shelf(1).give_back_to_box();
  EXPECT_EQ(this->store().get_int(this->count_key(1)), 2);
  EXPECT_FALSE(this->store().has_key(this->count_key(0))) << "each shelf keeps its own keys";
}

TYPED_TEST(Shelves, WhileSpotIsSetTheTopItemOfTheLastBoxGlidesToTheNextSlot) {
  this->open(true);
  auto& box = this->delivered_box(0);
  this->carry(box);
  this->place(0, 1);
  auto& shelf = this->shelf(0);
  // The last item in the list is the box's top item, the next one to leave the box.
  GameObject& top = *box.items.back();
  // Slot 0 is taken by the item placed above, so slot 1 is next.
  GameObject& next_slot = *shelf.item_spots[1];

  // While this flag is set, the shelf itself draws the top item towards the slot as time runs; no
  // place_item() is needed for that.
  shelf.is_gliding_item_in = true;
  this->game().run(1.0);
  EXPECT_NEAR(glm::distance(top.position(), next_slot.position()), 0.0f, 1e-4f);
  shelf.unlock_after_glide();
  // The slot is raised by 1 after the unlock. An item still gliding would follow it and end at
  // distance 0; one left alone stays about 1 away, hence the limit of 0.9.
  next_slot.set_position(next_slot.position() + glm::vec3(0, 1, 0));
  this->game().run(1.0);
  EXPECT_GT(glm::distance(top.position(), next_slot.position()), 0.9f);
}

TEST(ShelfKeys, EveryShelfOfBothModesHasItsOwnPairOfKeysApartFromTheFixedOnes) {
  GameWorld game;
  std::set<std::string> fixed;
  for (const Mode mode : {Mode::grocery, Mode::electronics}) {
    const StoredKeys& k = keys_for(mode);
    // Listed by hand: a key added to StoredKeys is checked against the shelves only once it is
    // entered here too.
    fixed.insert({k.guide_over, k.cash, k.energy, k.level_progress, k.level, k.at_counter,
                  k.shop_open, k.intro_seen, k.ad_offer_delay, k.rated, k.boxes_on_the_way,
                  k.delivery_seconds_left, k.day_number, k.day_seconds, k.day_so_far, k.accounts,
                  k.day_report_waiting});
  }
  // Holds copies of the strings, so the grocery shop's keys survive loading the electronics scene.
  // Both shops share the one set, which also catches a key used by both.
  std::set<std::string> names;
  std::size_t shelves = 0;
  game.open_gameplay(Mode::grocery);
  for (const auto& shelf : shelves_of(*GameplayManager<Mode::grocery>::instance)) {
    names.insert({shelf->count_key, shelf->product_key});
    ++shelves;
  }
  game.open_gameplay(Mode::electronics);
  for (const auto& shelf : shelves_of(*GameplayManager<Mode::electronics>::instance)) {
    names.insert({shelf->count_key, shelf->product_key});
    ++shelves;
  }
  EXPECT_EQ(shelves, 8u);
  // A set drops duplicates, so 8 shelves with two keys each give 16 names only if no two are
  // alike.
  EXPECT_EQ(names.size(), 2 * shelves);
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    // A shelf key equal to a fixed one would let a change on the shelf overwrite something like
    // the cash or the level.
    EXPECT_EQ(fixed.count(name), 0u) << name;
  }
}

}  // namespace
}  // namespace sk::test
