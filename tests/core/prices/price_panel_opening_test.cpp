// Opening the price panel from a shelf's price label, as the player does: looking changes no
// price, only a move of the slider does.
#include <type_traits>

#include "common/mode_names.h"
#include "core/money.h"
#include "core/price_record.h"
#include "interaction/shop_player.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"

namespace sk::test {
namespace {

class ElectronicsPriceLabel : public ShopPlayer<ElectronicsShop> {
 protected:
  Setitemprice& record(int product) {
    return *price_record<kMode>(manager().Itemprice_.at(static_cast<std::size_t>(product)));
  }
  std::string& shelf_label(int index) { return shelf(index).SellPrice_->text; }
};

TEST_F(ElectronicsPriceLabel, OpeningOnAPriceAboveTheSlidersRangeKeepsItUntilTheSliderMoves) {
  open(true);
  Setitemprice& mouse = record(0);
  ASSERT_FLOAT_EQ(mouse.costitem, 10.0f) << "the slider then runs from 10.0 to 14.0";
  mouse.SetOwn_Price = 15.0f;
  open_with_stock(0, 3);
  ASSERT_EQ(shelf_label(0), "15.0 $");

  // The player looks at the shelf's price label and taps it.
  GameObject& label = *shelf(0).PriceTag;
  const glm::vec3 c = centre(label);
  look(c + glm::vec3(0, 0.3f, -1.5f), c);
  tap(label);
  ASSERT_TRUE(shown(manager().SetItemPrice_Panel)) << "the panel did not open";
  EXPECT_FLOAT_EQ(mouse.SetOwn_Price, 15.0f) << "looking set a price";
  EXPECT_EQ(shelf_label(0), "15.0 $");
  EXPECT_EQ(manager().NewPrice_txt->text, "$ 15.0");
  EXPECT_EQ(manager().TotalProfit_txt->text, "$ 5.0");
  EXPECT_FLOAT_EQ(manager().NewPrice_Slider->value(), 14.0f);

  // The player moves the slider: now the price is set.
  const int sounds = plays(&AudioManager::changeprice);
  manager().NewPrice_Slider->set_value(12.5f);
  EXPECT_FLOAT_EQ(mouse.SetOwn_Price, 12.5f);
  EXPECT_EQ(shelf_label(0), "12.5 $");
  EXPECT_EQ(manager().NewPrice_txt->text, "$ 12.5");
  EXPECT_EQ(manager().TotalProfit_txt->text, format_panel_price(12.5f - 10.0f));
  EXPECT_EQ(plays(&AudioManager::changeprice), sounds + 1);
}

}  // namespace
}  // namespace sk::test
