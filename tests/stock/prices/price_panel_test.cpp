// The price panel, opened from a shelf's price label, sets each product's selling price; the
// shelf labels follow it.
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include <cmath>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_record.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/delivery_box.h"
#include "stock/price_label_opener.h"
#include "stock/price_panel.h"
#include "stock/shelf_manager.h"

namespace sk::test {
namespace {

// Runs the price panel in a live game world and checks that three things agree: the product's
// price record, the panel's texts and the labels on the shelves. The fixture repeats its tests for
// both shops; open() loads the shop, stock() fills a shelf, and a product has to be shown before
// the slider moves, because the move prices the product shown last. A chosen price outlives a
// reload of the scene but not a new GameWorld, unless the store holds it. Two tests outside the
// fixture pin down how each shop works out its slider range and market price.
template <class ModeConstant>
class PricePanel : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Manager = GameplayManager<kMode>;
  using Record = PriceRecordT<kMode>;

  // The guide is marked as finished in the store before the scene opens, so the shop starts with
  // it over. Passing false writes nothing, so it does not undo an earlier true on the same world.
  Manager& open(bool guide_over = true) {
    if (guide_over) finish_guide(game->store(), kMode);
    game->open_gameplay(kMode);
    game->run(0.1);
    return manager();
  }
  /// Puts `items` items of product `product` on shelf `shelf`, as the player does.
  void stock(int shelf, int product, int items = 2) {
    Manager& m = manager();
    const std::string name(profile_of(kMode).products[static_cast<std::size_t>(product)]);
    auto box_template = game->world().scenes().loader().load_template(name + "Box");
    // A failed ASSERT returns from this helper only; the calling test carries on with an unstocked
    // shelf.
    ASSERT_TRUE(box_template) << box_template.error();
    ObjectRef box = game->world().instantiate(box_template.value());
    // A box fills itself a moment after it appears, so without this run there would be no items to
    // place.
    game->run(0.1);
    if constexpr (kMode == Mode::electronics)
      box->get_component<DeliveryBoxT<kMode>>()->is_open = true;
    m.hold_box(box);
    // A shelf takes items only while it is the one in view, so the view moves here before the
    // first item is placed.
    m.look_at_shelf(m.shelf_in_view(), shelf);
    for (int i = 0; i < items; ++i) shelves_of(m)[static_cast<std::size_t>(shelf)]->place_item();
  }
  Record& record(int product) {
    // Refers to the shared record itself, so a test that assigns to its selling price changes the
    // price for the whole shop.
    return *price_record<kMode>(manager().price_records[static_cast<std::size_t>(product)]);
  }
  const std::string& label(int shelf) {
    return shelves_of(manager())[static_cast<std::size_t>(shelf)]->price_text->text;
  }
  Slider& slider() { return *price_panel_of(manager()).price_slider; }
  // Looked up at each call, because reopening the shop or replacing the world brings a new
  // manager; a reference kept from before would be stale.
  Manager& manager() { return *Manager::instance; }

  // Held by pointer so that a test can destroy the world and build another, which stands for a new
  // launch of the app.
  std::unique_ptr<GameWorld> game = std::make_unique<GameWorld>();
};

TYPED_TEST_SUITE(PricePanel, BothShops, ShopName);

TEST(ElectronicsPricePanel, ACostOfTenShowsAMarketPriceOfTwelveAndASliderFromTenToFourteen) {
  GameWorld game;
  finish_guide(game.store(), Mode::electronics);
  game.open_gameplay(Mode::electronics);
  game.run(0.1);
  GameplayManager<Mode::electronics>& m = *GameplayManager<Mode::electronics>::instance;
  PriceRecordT<Mode::electronics>& mouse = *price_record<Mode::electronics>(m.price_records[0]);
  // The expected range of 10 to 14 and the market price of 12 hold for this cost only, so the test
  // stops here if the authored cost changes.
  ASSERT_FLOAT_EQ(mouse.cost, 10.0f);
  mouse.market_price = 99.0f;  // the electronics panel works the market price out itself

  struct Case {
    float own_price;
    float slider;  // the price kept inside the slider's range
  };
  // With a range of 10 to 14, 12.5 is shown as it is, 15 puts the slider at its end of 14 and 8 at
  // its start of 10. The record keeps 15 and 8 all the same.
  for (const Case& c : {Case{12.5f, 12.5f}, Case{15.0f, 14.0f}, Case{8.0f, 10.0f}}) {
    SCOPED_TRACE(c.own_price);
    mouse.selling_price = c.own_price;
    price_panel_of(m).show_price_of_product(0);
    EXPECT_EQ(price_panel_of(m).cost_text->text, "$ 10.0");
    EXPECT_EQ(price_panel_of(m).market_price_text->text, "$ 12.0");
    EXPECT_FLOAT_EQ(price_panel_of(m).price_slider->min_value(), 10.0f);
    EXPECT_FLOAT_EQ(price_panel_of(m).price_slider->max_value(), 14.0f);
    EXPECT_FLOAT_EQ(price_panel_of(m).price_slider->value(), c.slider);
    EXPECT_FLOAT_EQ(mouse.selling_price, c.own_price) << "opening the panel sets no price";
    EXPECT_EQ(price_panel_of(m).new_price_text->text, format_panel_price(c.own_price));
    // Text and profit follow the record, not the slider: at a price of 8 the profit is 8 - 10 =
    // -2, where the slider's 10 would give 0.
    EXPECT_EQ(price_panel_of(m).profit_text->text, format_panel_price(c.own_price - 10.0f));
    EXPECT_EQ(price_panel_of(m).product_icon->sprite, mouse.icon);
  }
}

TEST(GroceryPricePanel, RunsFromTheCostUpToTheScenesMaximumAndShowsTheAuthoredMarketPrice) {
  GameWorld game;
  game.open_gameplay(Mode::grocery);
  game.run(0.1);
  GameplayManager<Mode::grocery>& m = *GameplayManager<Mode::grocery>::instance;
  // Read before any product is shown, so the loop can tell that showing a product moves only the
  // lower end of the range.
  const float scene_maximum = price_panel_of(m).price_slider->max_value();
  for (int product = 0; product < 3; ++product) {
    const PriceRecordT<Mode::grocery>& r =
        *price_record<Mode::grocery>(m.price_records[static_cast<std::size_t>(product)]);
    price_panel_of(m).show_price_of_product(product);
    EXPECT_EQ(price_panel_of(m).product, product);
    EXPECT_EQ(price_panel_of(m).cost_text->text, format_panel_price(r.cost));
    EXPECT_EQ(price_panel_of(m).market_price_text->text, format_panel_price(r.market_price));
    EXPECT_FLOAT_EQ(price_panel_of(m).price_slider->min_value(), r.cost);
    EXPECT_FLOAT_EQ(price_panel_of(m).price_slider->max_value(), scene_maximum);
    EXPECT_EQ(price_panel_of(m).new_price_text->text, format_panel_price(r.selling_price));
    EXPECT_FLOAT_EQ(price_panel_of(m).profit_per_item, r.selling_price - r.cost);
  }
}

TYPED_TEST(PricePanel, OnlyTheArmedLabelOpensThePanelForItsShelfsProduct) {
  auto& m = this->open();
  // Shelf 1 holds product 2, so a panel that mistook the shelf's index for the product's would
  // fail below.
  this->stock(1, 2);
  GameObject& tag = *shelves_of(m)[1]->price_label;
  auto& opener = *tag.get_component<PriceLabelOpenerT<TestFixture::kMode>>();
  m.look_at_price_label(tag.ref());

  opener.interact();
  EXPECT_FALSE(price_panel_of(m).panel->active_self()) << "not armed by the touch input";

  // The same call that did nothing above opens the panel once the label is armed.
  opener.arm();
  opener.interact();
  EXPECT_TRUE(price_panel_of(m).panel->active_self());
  EXPECT_EQ(price_panel_of(m).product, 2);
  EXPECT_EQ(price_panel_of(m).cost_text->text, format_panel_price(this->record(2).cost));

  // A shelf that never held a product opens the panel as it was.
  price_panel_of(m).panel->set_active(false);
  GameObject& empty_tag = *shelves_of(m)[3]->price_label;
  // The view moves to the empty shelf's label as well, so product 2 at the end cannot come from
  // still looking at shelf 1.
  m.look_at_price_label(empty_tag.ref());
  auto& empty_opener = *empty_tag.get_component<PriceLabelOpenerT<TestFixture::kMode>>();
  empty_opener.arm();
  empty_opener.interact();
  EXPECT_TRUE(price_panel_of(m).panel->active_self());
  EXPECT_EQ(price_panel_of(m).product, 2);
}

TYPED_TEST(PricePanel, MovingTheSliderSetsThePriceAndEveryLabelOfThatProductFollows) {
  auto& m = this->open();
  this->stock(0, 0);
  this->stock(2, 0);
  this->stock(1, 1);
  // Has to be a copy: label() returns a reference to the live text, which would be compared with
  // itself after the move.
  const std::string other_label = this->label(1);
  const AudioSource& sound = *SoundBoard::instance->price_changed_sound;
  const int sounds = sound.play_count();
  price_panel_of(m).show_price_of_product(0);
  // The offset is in whole tenths because the slider's price is set to the tenth: from a cost of
  // 10, 10.3 stays 10.3, but 10.34 would become 10.3 and miss the comparison.
  const float price = this->record(0).cost + 0.3f;

  this->slider().set_value(price);
  EXPECT_FLOAT_EQ(this->record(0).selling_price, price);
  EXPECT_EQ(this->label(0), format_price_label(price));
  EXPECT_EQ(this->label(2), format_price_label(price));
  EXPECT_EQ(this->label(1), other_label);
  EXPECT_EQ(price_panel_of(m).new_price_text->text, format_panel_price(price));
  EXPECT_EQ(price_panel_of(m).profit_text->text, format_panel_price(price - this->record(0).cost));
  // One move makes one sound, although two shelf labels were rewritten.
  EXPECT_EQ(sound.play_count(), sounds + 1);
}

TYPED_TEST(PricePanel, OpeningThePanelForAnotherProductKeepsEveryPrice) {
  auto& m = this->open();
  // From the cheapest product to the dearest, so the slider's old value lies outside the new
  // range, and back.
  int cheapest = 0;
  int dearest = 0;
  for (int i = 1; i < 3; ++i) {
    if (this->record(i).cost < this->record(cheapest).cost) cheapest = i;
    if (this->record(i).cost > this->record(dearest).cost) dearest = i;
  }
  // With equal costs the lower end of the range would not move and the test would prove nothing.
  ASSERT_NE(cheapest, dearest);
  const float cheap_price = this->record(cheapest).selling_price;
  const float dear_price = this->record(dearest).selling_price;
  // Each call changes the range under the slider's old value. If the slider's forced adjustment
  // counted as a move, it would overwrite the price of the product being opened.
  for (const int product : {cheapest, dearest, cheapest})
    price_panel_of(m).show_price_of_product(product);
  EXPECT_FLOAT_EQ(this->record(cheapest).selling_price, cheap_price);
  EXPECT_FLOAT_EQ(this->record(dearest).selling_price, dear_price);
  EXPECT_EQ(price_panel_of(m).new_price_text->text, format_panel_price(cheap_price));
}

TYPED_TEST(PricePanel, DuringTheGuideTheFirstMoveAtStepTwoAdvancesTheGuideOnce) {
  auto& m = this->open(false);
  m.guide.go_to(GuideStep::throw_box_and_set_price);
  // Switched on by hand, so that finding it off later shows that the move hid it.
  m.guide.pointers[2]->set_active(true);
  price_panel_of(m).show_price_of_product(1);
  EXPECT_EQ(m.guide.step(), GuideStep::throw_box_and_set_price)
      << "opening the panel is not a move";

  this->slider().set_value(this->record(1).cost + 0.2f);
  EXPECT_EQ(m.guide.step(), GuideStep::open_shop);
  EXPECT_FALSE(m.guide.pointers[2]->active_self());
  EXPECT_TRUE(m.guide.pointers[3]->active_self());
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::open_shop));

  // Emptied so that a second advance would give itself away by writing the objective again.
  m.guide.objective_text->text.clear();
  this->slider().set_value(this->record(1).cost + 0.4f);
  EXPECT_EQ(m.guide.step(), GuideStep::open_shop);
  EXPECT_TRUE(m.guide.objective_text->text.empty());
}

TYPED_TEST(PricePanel, APriceIsSharedByItsHoldersForTheRunOfTheAppAndAuthoredAtEachLaunch) {
  this->open();
  const float authored = this->record(0).selling_price;
  const float chosen = this->record(0).cost + 0.1f;
  price_panel_of(this->manager()).show_price_of_product(0);
  this->slider().set_value(chosen);

  this->open();  // the scene reloads within the same run
  EXPECT_FLOAT_EQ(this->record(0).selling_price, chosen);
  auto box = this->game->world().scenes().loader().load_template(
      std::string(profile_of(TestFixture::kMode).products[0]) + "Box");
  ASSERT_TRUE(box);
  const auto& price_records =
      box.value().root->template get_component<DeliveryBoxT<TestFixture::kMode>>()->price_records;
  // Compares addresses, not prices: the box template must refer to the very record the manager
  // uses, or the two could drift apart.
  EXPECT_EQ(price_record<TestFixture::kMode>(price_records[0]), &this->record(0))
      << "every holder refers to the one record";

  // The old world goes first. Assigning the new one directly would construct it while the old one
  // was still alive.
  this->game.reset();
  this->game = std::make_unique<GameWorld>();
  this->open();
  // No kept price is put into this world's store, so the authored price applies; the next test
  // covers a kept one.
  EXPECT_FLOAT_EQ(this->record(0).selling_price, authored);
}

// The player's price is theirs: kept in the store, it comes back at the next launch. A kept
// price the slider could not show is named in the log and the shop's own price stays.
TYPED_TEST(PricePanel, ASetPriceComesBackAtTheNextLaunchUnlessTheSliderCouldNotShowIt) {
  constexpr Mode kShop = TestFixture::kMode;
  const std::string key = selling_price_key(kShop, profile_of(kShop).products[0]);
  this->open();
  const float authored = this->record(0).selling_price;
  const float cost = this->record(0).cost;
  const float chosen = cost + 0.1f;
  price_panel_of(this->manager()).show_price_of_product(0);
  this->slider().set_value(chosen);
  EXPECT_FLOAT_EQ(this->game->store().get_float(key), chosen);
  this->record(0).selling_price = authored;  // a new launch reads the authored record again

  struct Case {
    const char* name;
    float kept;
    bool used;
  };
  // For a cost of 10 the kept values are 10.1, 9, not a number and 1000. Only the first lies
  // within the slider's range.
  for (const Case& c :
       {Case{"the price set", chosen, true}, Case{"below the cost", cost - 1.0f, false},
        Case{"not a number", std::nanf(""), false},
        Case{"past the slider's end", cost * 100.0f, false}}) {
    SCOPED_TRACE(c.name);
    this->game.reset();
    this->game = std::make_unique<GameWorld>();
    // Written before the shop opens, because kept prices are taken over during start-up.
    this->game->store().set_float(key, c.kept);
    LogCapture log;
    this->open();
    EXPECT_FLOAT_EQ(this->record(0).selling_price, c.used ? c.kept : authored);
    EXPECT_EQ(log.contains("the kept price"), !c.used);
    // Puts the authored price back, so that a price accepted in one row cannot leak into the next.
    this->record(0).selling_price = authored;
  }
}

}  // namespace
}  // namespace sk::test
