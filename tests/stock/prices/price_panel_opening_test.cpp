// Opening the price panel from a shelf's price label, as the player does: looking changes no
// price, only a move of the slider does.
#include <type_traits>

#include "common/shops.h"
#include "core/money.h"
#include "core/price_record.h"
#include "interaction/shop_player.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"
#include "stock/price_panel.h"

namespace sk::test {
namespace {

class ElectronicsPriceLabel : public ShopPlayer<ElectronicsShop> {
 protected:
  PriceRecordT<Mode::electronics>& record(int product) {
    return *price_record<kMode>(manager().price_records.at(static_cast<std::size_t>(product)));
  }
  std::string& shelf_label(int index) { return shelf(index).price_text->text; }
};

TEST_F(ElectronicsPriceLabel, OpeningOnAPriceAboveTheSlidersRangeKeepsItUntilTheSliderMoves) {
  open(true);
  PriceRecordT<Mode::electronics>& mouse = record(0);
  ASSERT_FLOAT_EQ(mouse.cost, 10.0f) << "the slider then runs from 10.0 to 14.0";
  mouse.selling_price = 15.0f;
  open_with_stock(0, 3);
  ASSERT_EQ(shelf_label(0), "15.0 $");

  // The player looks at the shelf's price label and taps it.
  GameObject& label = *shelf(0).price_label;
  const glm::vec3 c = centre(label);
  look(c + glm::vec3(0, 0.3f, -1.5f), c);
  tap(label);
  ASSERT_TRUE(shown(price_panel_of(manager()).panel)) << "the panel did not open";
  EXPECT_FLOAT_EQ(mouse.selling_price, 15.0f) << "looking set a price";
  EXPECT_EQ(shelf_label(0), "15.0 $");
  EXPECT_EQ(price_panel_of(manager()).new_price_text->text, "$ 15.0");
  EXPECT_EQ(price_panel_of(manager()).profit_text->text, "$ 5.0");
  EXPECT_FLOAT_EQ(price_panel_of(manager()).price_slider->value(), 14.0f);

  // The player moves the slider: now the price is set.
  const int sounds = plays(&SoundBoard::price_changed_sound);
  price_panel_of(manager()).price_slider->set_value(12.5f);
  EXPECT_FLOAT_EQ(mouse.selling_price, 12.5f);
  EXPECT_EQ(shelf_label(0), "12.5 $");
  EXPECT_EQ(price_panel_of(manager()).new_price_text->text, "$ 12.5");
  EXPECT_EQ(price_panel_of(manager()).profit_text->text, format_panel_price(12.5f - 10.0f));
  EXPECT_EQ(plays(&SoundBoard::price_changed_sound), sounds + 1);
}

// The slider moves smoothly, but the price it sets is the tenth of a dollar the panel shows: a
// shelf that read 12.3 $ while its customers were billed 12.34 did not add up.
TEST_F(ElectronicsPriceLabel, TheSlidersPriceIsTheTenthThePanelShowsWithinTheSlidersRange) {
  open(true);
  PriceRecordT<Mode::electronics>& mouse = record(0);
  open_with_stock(0, 3);
  GameObject& label = *shelf(0).price_label;
  const glm::vec3 c = centre(label);
  look(c + glm::vec3(0, 0.3f, -1.5f), c);
  tap(label);
  ASSERT_TRUE(shown(price_panel_of(manager()).panel)) << "the panel did not open";
  Slider& slider = *price_panel_of(manager()).price_slider;
  ASSERT_FLOAT_EQ(slider.min_value(), 10.0f);
  ASSERT_FLOAT_EQ(slider.max_value(), 14.0f);
  struct Case {
    float dragged_to;
    float price;
    const char* label;
  };
  const Case cases[] = {
      {12.34f, 12.3f, "12.3 $"},
      {12.36f, 12.4f, "12.4 $"},
      {10.01f, 10.0f, "10.0 $"},
      {13.99f, 14.0f, "14.0 $"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.dragged_to);
    slider.set_value(row.dragged_to);
    EXPECT_FLOAT_EQ(mouse.selling_price, row.price);
    EXPECT_EQ(shelf_label(0), row.label);
    EXPECT_EQ(price_panel_of(manager()).new_price_text->text, format_panel_price(row.price));
  }
}

}  // namespace
}  // namespace sk::test
