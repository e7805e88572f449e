// The price panel, opened from a shelf's price label, sets each product's selling price; the
// shelf labels follow it.
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "common/mode_names.h"
#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_label_opener.h"
#include "core/price_record.h"
#include "platform/runtime/world.h"
#include "scenes/sound_board.h"
#include "stock/delivery_box.h"

namespace sk::test {
namespace {

// Runs every typed test once for each shop. The mode comes in as a type because a typed suite
// takes types, and kMode then picks the manager, record and box component of that shop at compile
// time. Each test gets a GameWorld of its own, and the helpers reach the scene through
// Manager::instance, so open() has to come before them.
template <class ModeConstant>
class PricePanel : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Manager = GameplayManager<kMode>;
  using Record = PriceRecordT<kMode>;

  // Records the guide as over before the scene opens, then runs a short moment so that the opened
  // scene is going when the test reads it. Calling it again reloads the scene within the same
  // GameWorld; take the manager from the return value or from manager() afterwards, not from a
  // reference kept from before.
  Manager& open(bool guide_over = true) {
    if (guide_over) finish_guide(game->store(), kMode);
    game->open_gameplay(kMode);
    game->run(0.1);
    return manager();
  }
  /// Puts `items` items of product `product` on shelf `shelf`, as the player does.
  void stock(int shelf, int product, int items = 2) {
    Manager& m = manager();
    // A box template is named after its product with "Box" appended, so the profile's product list
    // also decides which box is loaded.
    const std::string name(profile_of(kMode).products[static_cast<std::size_t>(product)]);
    auto box_template = game->world().scenes().loader().load_template(name + "Box");
    ASSERT_TRUE(box_template) << box_template.error();
    ObjectRef box = game->world().instantiate(box_template.value());
    game->run(0.1);
    // The branch depends on kMode, so for the grocery shop it is dropped at compile time and only
    // the electronics box has to have a boxopen field.
    if constexpr (kMode == Mode::electronics)
      box->get_component<DeliveryBoxT<kMode>>()->boxopen = true;
    // The box in hand and the shelf faced are written straight into the manager, in place of the
    // walk and the tap. All three fields are set before the first PlaceFruit call, and each call
    // then stands for one item put down.
    m.CurrenPickBox = box;
    m.pickupbox = true;
    m.CurrentShelf_Number = shelf;
    for (int i = 0; i < items; ++i) m.ShelfManagers[static_cast<std::size_t>(shelf)]->PlaceFruit();
  }
  // Gives the live record, not a copy: what the slider writes shows through this reference, and a
  // write through it changes what the panel will read.
  Record& record(int product) {
    return *price_record<kMode>(manager().Itemprice_[static_cast<std::size_t>(product)]);
  }
  const std::string& label(int shelf) {
    return manager().ShelfManagers[static_cast<std::size_t>(shelf)]->SellPrice_->text;
  }
  Slider& slider() { return *manager().NewPrice_Slider; }
  Manager& manager() { return *Manager::instance; }

  // Held by pointer so that a test can end the whole app and start another one halfway through.
  std::unique_ptr<GameWorld> game = std::make_unique<GameWorld>();
};

using Modes = ::testing::Types<GroceryShop, ElectronicsShop>;
TYPED_TEST_SUITE(PricePanel, Modes);

TEST(ElectronicsPricePanel, ACostOfTenShowsAMarketPriceOfTwelveAndASliderFromTenToFourteen) {
  GameWorld game;
  finish_guide(game.store(), Mode::electronics);
  game.open_gameplay(Mode::electronics);
  game.run(0.1);
  GpManager& m = *GpManager::instance;
  Setitemprice& mouse = *price_record<Mode::electronics>(m.Itemprice_[0]);
  ASSERT_FLOAT_EQ(mouse.costitem, 10.0f);
  // With 99 planted here, a panel that read the stored field would show "$ 99.0", so the "$ 12.0"
  // expected below can only come from the cost of 10.
  mouse.marketprice = 99.0f;  // the electronics panel works the market price out itself

  struct Case {
    float own_price;
    float slider;  // the price kept inside the slider's range
  };
  // One price inside the range, one above it and one below it. 12.5 stays where it is, 15 puts the
  // handle at 14, and 8 puts it at 10.
  for (const Case& c : {Case{12.5f, 12.5f}, Case{15.0f, 14.0f}, Case{8.0f, 10.0f}}) {
    SCOPED_TRACE(c.own_price);
    mouse.SetOwn_Price = c.own_price;
    m.UpdatePricess(0);
    EXPECT_EQ(m.CostValue_txt->text, "$ 10.0");
    EXPECT_EQ(m.MarketPrice_txt->text, "$ 12.0");
    EXPECT_FLOAT_EQ(m.NewPrice_Slider->min_value(), 10.0f);
    EXPECT_FLOAT_EQ(m.NewPrice_Slider->max_value(), 14.0f);
    EXPECT_FLOAT_EQ(m.NewPrice_Slider->value(), c.slider);
    EXPECT_FLOAT_EQ(mouse.SetOwn_Price, c.own_price) << "opening the panel sets no price";
    // The texts follow the product's own price, not the handle: for 15 the handle stands at 14,
    // yet the panel shows 15 and a profit of 5; for 8 the profit is 8 - 10 = -2.
    EXPECT_EQ(m.NewPrice_txt->text, format_panel_price(c.own_price));
    EXPECT_EQ(m.TotalProfit_txt->text, format_panel_price(c.own_price - 10.0f));
    EXPECT_EQ(m.IconItem->sprite, mouse.ItemImage);
  }
}

TEST(GroceryPricePanel, RunsFromTheCostUpToTheScenesMaximumAndShowsTheAuthoredMarketPrice) {
  GameWorld game;
  game.open_gameplay(Mode::grocery);
  game.run(0.1);
  Gameplay_Handler& m = *Gameplay_Handler::instance;
  // Read before the first UpdatePricess, so the loop proves that changing product moves only the
  // lower end of the slider. The electronics panel differs: it sets both ends.
  const float scene_maximum = m.NewPrice_Slider->max_value();
  for (int product = 0; product < 3; ++product) {
    const itemprice& r =
        *price_record<Mode::grocery>(m.Itemprice_[static_cast<std::size_t>(product)]);
    m.UpdatePricess(product);
    EXPECT_EQ(m.itemnos_, product);
    EXPECT_EQ(m.CostValue_txt->text, format_panel_price(r.costitem));
    EXPECT_EQ(m.MarketPrice_txt->text, format_panel_price(r.marketprice));
    EXPECT_FLOAT_EQ(m.NewPrice_Slider->min_value(), r.costitem);
    EXPECT_FLOAT_EQ(m.NewPrice_Slider->max_value(), scene_maximum);
    EXPECT_EQ(m.NewPrice_txt->text, format_panel_price(r.SetOwn_Price));
    EXPECT_FLOAT_EQ(m.profitcal, r.SetOwn_Price - r.costitem);
  }
}

// Two things must hold before a label opens the panel: the manager's current price box is the
// label, and its intract_ flag is set. The first call below has only the former and must do
// nothing.
TYPED_TEST(PricePanel, OnlyTheArmedLabelOpensThePanelForItsShelfsProduct) {
  auto& m = this->open();
  this->stock(1, 2);
  GameObject& tag = *m.ShelfManagers[1]->PriceTag;
  auto& opener = *tag.get_component<PriceLabelOpenerT<TestFixture::kMode>>();
  m.CurrentPrice_box = tag.ref();

  opener.IntractWith_();
  EXPECT_FALSE(m.SetItemPrice_Panel->active_self()) << "not armed by the touch input";

  opener.intract_ = true;
  opener.IntractWith_();
  EXPECT_TRUE(m.SetItemPrice_Panel->active_self());
  EXPECT_EQ(m.itemnos_, 2);
  EXPECT_EQ(m.CostValue_txt->text, format_panel_price(this->record(2).costitem));

  // A shelf that never held a product opens the panel as it was.
  m.SetItemPrice_Panel->set_active(false);
  // Shelf 3 has not been stocked, so there is no product to switch to: the panel still opens, and
  // itemnos_ keeps the 2 left by shelf 1.
  GameObject& empty_tag = *m.ShelfManagers[3]->PriceTag;
  m.CurrentPrice_box = empty_tag.ref();
  auto& empty_opener = *empty_tag.get_component<PriceLabelOpenerT<TestFixture::kMode>>();
  empty_opener.intract_ = true;
  empty_opener.IntractWith_();
  EXPECT_TRUE(m.SetItemPrice_Panel->active_self());
  EXPECT_EQ(m.itemnos_, 2);
}

// Product 0 lies on shelves 0 and 2 and product 1 on shelf 1, so one move of the slider has to
// change two labels and leave the one between them alone.
TYPED_TEST(PricePanel, MovingTheSliderSetsThePriceAndEveryLabelOfThatProductFollows) {
  auto& m = this->open();
  this->stock(0, 0);
  this->stock(2, 0);
  this->stock(1, 1);
  const std::string other_label = this->label(1);
  const AudioSource& sound = *AudioManager::Instanced->changeprice;
  // Sounds are compared as a difference, because stocking the shelves comes first and the count
  // need not be zero here.
  const int sounds = sound.play_count();
  // Points the panel and its slider at product 0; the move below is booked to whichever product
  // was opened last.
  m.UpdatePricess(0);
  const float price = this->record(0).costitem + 0.3f;

  this->slider().set_value(price);
  EXPECT_FLOAT_EQ(this->record(0).SetOwn_Price, price);
  EXPECT_EQ(this->label(0), format_price_label(price));
  EXPECT_EQ(this->label(2), format_price_label(price));
  EXPECT_EQ(this->label(1), other_label);
  EXPECT_EQ(m.NewPrice_txt->text, format_panel_price(price));
  EXPECT_EQ(m.TotalProfit_txt->text, format_panel_price(price - this->record(0).costitem));
  EXPECT_EQ(sound.play_count(), sounds + 1);
}

// Giving the slider a new range can push its old value to a bound. If that counted as a move by
// the player, merely opening the panel would write the bound into a product's price. The prices
// are therefore compared after switches in both directions.
TYPED_TEST(PricePanel, OpeningThePanelForAnotherProductKeepsEveryPrice) {
  auto& m = this->open();
  // From the cheapest product to the dearest, so the slider's old value lies outside the new
  // range, and back.
  int cheapest = 0;
  int dearest = 0;
  for (int i = 1; i < 3; ++i) {
    if (this->record(i).costitem < this->record(cheapest).costitem) cheapest = i;
    if (this->record(i).costitem > this->record(dearest).costitem) dearest = i;
  }
  // With equal costs the lower end would not shift between products, and the test would show
  // nothing.
  ASSERT_NE(cheapest, dearest);
  const float cheap_price = this->record(cheapest).SetOwn_Price;
  const float dear_price = this->record(dearest).SetOwn_Price;
  for (const int product : {cheapest, dearest, cheapest}) m.UpdatePricess(product);
  EXPECT_FLOAT_EQ(this->record(cheapest).SetOwn_Price, cheap_price);
  EXPECT_FLOAT_EQ(this->record(dearest).SetOwn_Price, dear_price);
  EXPECT_EQ(m.NewPrice_txt->text, format_panel_price(cheap_price));
}

TYPED_TEST(PricePanel, DuringTheGuideTheFirstMoveAtStepTwoAdvancesTheGuideOnce) {
  auto& m = this->open(false);
  // Puts the guide at step 2 by hand, with that step's object showing, instead of playing through
  // the steps before it.
  m.guiditeration = 2;
  m.Tutorialobj[2]->set_active(true);
  m.UpdatePricess(1);
  EXPECT_EQ(m.guiditeration, 2) << "opening the panel is not a move";

  this->slider().set_value(this->record(1).costitem + 0.2f);
  EXPECT_EQ(m.guiditeration, 3);
  EXPECT_FALSE(m.Tutorialobj[2]->active_self());
  EXPECT_TRUE(m.Tutorialobj[3]->active_self());
  // The objective text has its own numbering: on reaching step 3 the panel shows objectives[4],
  // not objectives[3].
  EXPECT_EQ(m.Objecttxt_->text, m.objectives[4]);

  // Emptied so that a second advance would give itself away by writing a text again, even if the
  // step number stayed the same.
  m.Objecttxt_->text.clear();
  this->slider().set_value(this->record(1).costitem + 0.4f);
  EXPECT_EQ(m.guiditeration, 3);
  EXPECT_TRUE(m.Objecttxt_->text.empty());
}

// A chosen price outlives a reload of the scene but not the app: the second open() still finds it,
// while a new GameWorld starts from the authored price again.
TYPED_TEST(PricePanel, APriceIsSharedByItsHoldersForTheRunOfTheAppAndAuthoredAtEachLaunch) {
  this->open();
  const float authored = this->record(0).SetOwn_Price;
  const float chosen = this->record(0).costitem + 0.1f;
  this->manager().UpdatePricess(0);
  this->slider().set_value(chosen);

  this->open();  // the scene reloads within the same run
  EXPECT_FLOAT_EQ(this->record(0).SetOwn_Price, chosen);
  auto box = this->game->world().scenes().loader().load_template(
      std::string(profile_of(TestFixture::kMode).products[0]) + "Box");
  ASSERT_TRUE(box);
  // This looks at the loaded template, not at a box placed in the world, and compares addresses:
  // equal prices in two separate records would not pass.
  const auto& itemvalues =
      box.value().root->template get_component<DeliveryBoxT<TestFixture::kMode>>()->itemvalues;
  EXPECT_EQ(price_record<TestFixture::kMode>(itemvalues[0]), &this->record(0))
      << "every holder refers to the one record";

  // The old game is ended first. Assigning the new one directly would build it while the old one
  // was still alive, and the two would overlap.
  this->game.reset();
  this->game = std::make_unique<GameWorld>();
  this->open();
  EXPECT_FLOAT_EQ(this->record(0).SetOwn_Price, authored);
}

}  // namespace
}  // namespace sk::test
